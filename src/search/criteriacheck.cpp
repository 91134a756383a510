// Checking criteria rows by their fields' types, for the criteria panel's validation and the
// load rules alike; the two differ only in the CriteriaChecks they pass.
#include "search/criteriacheck.h"
#include "core/fieldtype.h"
#include "core/helpers.h"
#include "core/values/valueformat.h"
#include "platform/files/cp1252.h"
#include "platform/ui/prompts.h"
#include "search/criteriaterms.h"
#include "search/criteriavalues.h"
#include <optional>
#include <utility>

namespace qf {
namespace {

const char* const kNestedBoolean = "Nested & and ^ searches cannot be used in boolean fields.";
const char* const kNestedLimited = "Nested & and ^ searches cannot be used when limiting the field.";
const char* const kWildcardLimited = "Wildcard searches cannot be used when limiting the field.";

// The longest text a Text field holds.
constexpr qsizetype kTextFieldLength = 255;

struct Refusal {
    const char* message;
    bool inTo;
};

bool HasWildcard(const QString& text) { return text.contains(QLatin1Char('*')); }

// WildcardMode: 1 a leading "*", 2 a trailing "*", 3 both.
QString WithAutomaticWildcards(const QString& value, qint16 mode)
{
    const QString star = QStringLiteral("*");
    const bool leading = mode == 1 || mode == 3;
    const bool trailing = mode == 2 || mode == 3;
    return (leading ? star : QString()) + value + (trailing ? star : QString());
}

// A date the caller gave with the row, when the (cleaned, so upper-cased) text is still the one
// that date was shown as; else the text read.
std::optional<double> ReadDate(const RangeKind& kind, const QString& text, const QString& format, std::optional<double> given)
{
    if (given && kind.date && text == AnsiUpper(FormatDate(*given, format))) return given;
    return ReadRangeValue(kind, text, format);
}

// The tests of a range field's row. A single date term and a date To value are rewritten in the
// field's display format, their dates kept in the row; several terms are tested and kept as typed.
std::optional<Refusal> CheckRangeRow(const RangeKind& kind, const QString& format, CriteriaRow& row, const QStringList& terms)
{
    const std::optional<double> givenFrom = std::exchange(row.FromDate, std::nullopt);
    const std::optional<double> givenTo = std::exchange(row.ToDate, std::nullopt);
    const bool limited = !row.To.isEmpty();
    if (terms.size() > 1 && limited) return Refusal{kNestedLimited, true};
    if (HasWildcard(row.From) && limited) return Refusal{kWildcardLimited, false};
    if (terms.size() > 1) {
        for (const QString& term : terms)
            if (!HasWildcard(term) && !ReadRangeValue(kind, term, format)) return Refusal{kind.invalidMessage, false};
        return std::nullopt;
    }
    const QString& term = terms.front();
    if (!term.isEmpty() && !HasWildcard(term)) {
        const auto value = ReadDate(kind, term, format, givenFrom);
        if (!value) return Refusal{kind.invalidMessage, false};
        if (kind.date) {
            row.From = AnsiUpper(FormatDate(*value, format));
            row.FromDate = value;
        }
    }
    if (limited) {
        const auto value = ReadDate(kind, row.To, format, givenTo);
        if (!value) return Refusal{kind.invalidMessage, true};
        if (kind.date) {
            row.To = FormatDate(*value, format);
            row.ToDate = value;
        }
    }
    return std::nullopt;
}

std::optional<Refusal> CheckRow(int type, const QString& format, CriteriaRow& row, const QStringList& terms)
{
    if (!RangeKindOf(type)) row.FromDate = row.ToDate = std::nullopt;
    if (type == ftBoolean) {
        // The value itself is read when the condition is built.
        if (terms.size() > 1) return Refusal{kNestedBoolean, false};
        return std::nullopt;
    }
    if (type == ftText) {
        row.From = TrimSpaces(row.From.left(kTextFieldLength));
        return std::nullopt;
    }
    if (const RangeKind* kind = RangeKindOf(type)) return CheckRangeRow(*kind, format, row, terms);
    return std::nullopt; // Memo: any text is a pattern
}

} // namespace

CriteriaVerdict CheckCriteria(CriteriaBoxes& boxes, const ProjectRecord& project, const CriteriaChecks& checks,
                              CriteriaValueSink* sink)
{
    bool typed = false; // a row or the full-text box holds a criterion
    for (int field = 1; field <= kProjectFieldSlots; ++field) {
        const qint16 type = project.gIDType[field];
        if (type < 1) continue;
        CriteriaRow& row = boxes.rows[field];
        row.From = CleanCriteriaText(row.From);
        row.To = CleanCriteriaText(row.To);
        if (row.From.isEmpty() && !row.To.isEmpty()) std::swap(row.From, row.To);
        // A Boolean value is read by its first character: a leading "*" would turn Yes into No.
        if (checks.automaticWildcards && type != ftBoolean && !row.From.isEmpty() && row.To.isEmpty() && !HasWildcard(row.From))
            row.From = WithAutomaticWildcards(row.From, project.gIDWildcard[field]);

        QStringList terms{row.From};
        if (!row.From.isEmpty() && row.From != QLatin1String("*")) {
            terms = SplitCriteriaTerms(row.From, false);
            typed = true;
        }
        const std::optional<Refusal> refusal = CheckRow(type, project.gIDFormat[field], row, terms);
        const auto rowIndex = static_cast<qint16>(field - 1);
        if (sink) sink->WriteCriteriaRow(rowIndex, row);
        if (refusal) {
            const QString message = QString::fromLatin1(refusal->message);
            if (checks.showMessages) ui::MsgBox(message, ui::vbInformation | ui::vbOKOnly);
            return CriteriaVerdict{false, rowIndex, refusal->inTo, message};
        }
    }

    boxes.fullText = CleanCriteriaText(boxes.fullText);
    typed = typed || !boxes.fullText.isEmpty();
    // "*" finds every document in a field of any type, a Boolean field's included.
    if (checks.catchAll && !typed) boxes.rows[1].From = QStringLiteral("*");
    return CriteriaVerdict{};
}

CriteriaVerdict ValidateCriteria(CriteriaBoxes& boxes, const ProjectRecord& project)
{
    return CheckCriteria(boxes, project, CriteriaChecks{.automaticWildcards = true, .catchAll = true, .showMessages = true});
}

} // namespace qf
