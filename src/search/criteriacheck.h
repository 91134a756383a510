// The one check of criteria rows, shared by the criteria panel's validation and the load rules:
// boxes cleaned and completed, each value tested by its field's type, the first refusal reported.
#pragma once
#include "core/session.h"
#include <QString>
#include <array>
#include <optional>

namespace qf {

// The texts of one criteria row: its From box and its To box (the upper bound of a range). A
// date field's single From term and its To value are rewritten in the field's display format,
// which may drop parts of the date ("mmm yyyy") or not be readable at all ("dddd"): the dates the
// check read stand beside the texts, and the condition takes them instead of the texts. A caller
// that gives a row back unchanged gives its dates with it, so that the same date is searched again.
struct CriteriaRow {
    QString From;
    QString To;
    std::optional<double> FromDate{};
    std::optional<double> ToDate{};
};

// The texts of every criteria box: rows[f] holds index field f (1 to 25; element 0 is not used),
// which the windows show in row f - 1; fullText is the criteria panel's full-text box (load rules
// have none and leave it empty).
struct CriteriaBoxes {
    std::array<CriteriaRow, kProjectFieldSlots + 1> rows{};
    QString fullText;
};

// The outcome of a check: passed, or the row refused (field number - 1), whether the To box is at
// fault, and the message that says why. row is 0 and inTo false when everything passed.
struct CriteriaVerdict {
    bool passed = true;
    qint16 row = 0;
    bool inTo = false;
    QString message;
};

// A window whose boxes show the rows being checked: it is told each row's cleaned From and To
// texts once the row has been looked at (also the refused row's, as far as it was cleaned).
class CriteriaValueSink {
public:
    virtual ~CriteriaValueSink() = default;
    virtual void WriteCriteriaRow(qint16 row, const CriteriaRow& texts) = 0;
};

// What the callers of the check want of it beyond the tests that always run.
struct CriteriaChecks {
    bool automaticWildcards = false; // add each field's WildcardMode (criteria panel)
    bool catchAll = false;           // nothing typed: field 1 gets "*", which finds every document
    bool showMessages = false;       // show a refusal in an information message box
};

// Checks the rows of every field whose type is 1 or more, in field order, rewriting them in
// `boxes`: apostrophes removed, trimmed, upper-cased; a To value alone moved into From; automatic
// wildcards (never for a Boolean field); a single Date term reformatted in the display format
// (upper-cased), a Date To value likewise (not upper-cased); a Text value cut to 255 characters.
// The first refusal ends the check; the rows after it (and the full-text box) are left as they
// were. When everything passed the full-text box is cleaned too, and with `catchAll` a check in
// which neither a row nor the full-text box holds a criterion puts "*" into field 1's From.
CriteriaVerdict CheckCriteria(CriteriaBoxes& boxes, const ProjectRecord& project, const CriteriaChecks& checks,
                              CriteriaValueSink* sink = nullptr);

// The criteria panel's validation before every new search: CheckCriteria with the fields'
// automatic wildcards, the catch-all and the refusal shown. The caller writes `boxes` back into
// the panel and, on a refusal, puts the focus into the failing row's To box (inTo) or From box.
CriteriaVerdict ValidateCriteria(CriteriaBoxes& boxes, const ProjectRecord& project);

} // namespace qf
