// Values of range criteria (Number, Currency, Double Number, Date, Doc. Creation Date) as the
// checks read them and as conditions write them, and criteria patterns as LIKE operands.
#pragma once
#include <QString>
#include <optional>

namespace qf {

// A field type that takes From and To ranges: how its values are read, the message for a value
// that cannot be read, and the operator that compares a term without "*".
struct RangeKind {
    qint16 type;
    bool date;                  // read as a date; otherwise as a number
    const char* invalidMessage; // "Invalid Date Value." and the like
    const char* exactOperator;  // " = " or " LIKE " (a date term is compared to its literal with LIKE)
};

// The kind of a range field type; nullptr for Boolean, Text, Memo and slots without a field.
const RangeKind* RangeKindOf(int fieldType);

// The date test or the numeric test: the day number a date field's text names (as its display
// format writes it first, then in the general en-US forms, so that a box rewritten in a day-first
// format reads back as the same date), or the number an en-US number text names ("1,000", "$5",
// "(5)"). Nothing when the text is no such value.
std::optional<double> ReadRangeValue(const RangeKind& kind, const QString& text, const QString& format);

// The value as a condition's literal, which the database layer reads as exactly that value:
// a date as #mm/dd/yyyy#, with " hh:nn:ss" when it has a time of day, whatever the field's display
// format; a number in plain decimal digits with "." as its decimal point.
QString RangeLiteral(const RangeKind& kind, double value);

// A criteria pattern as the right-hand side of LIKE: "*" is its one wildcard; the engine's other
// pattern characters ("?", "#", "[") match only themselves; quoted by SqlText.
QString SqlCriteriaPattern(const QString& pattern);

} // namespace qf
