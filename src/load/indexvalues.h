// The value an index import stores for a source text, by the field's IFieldType: the conversion
// every importer shares, with the two places where the importers read numbers differently.
#pragma once
#include "platform/jet/jet.h"
#include <QString>
#include <optional>

namespace qf {

// How a Currency or Double Number text that is a valid number becomes the stored number.
enum class NumberReading {
    WholeNumber,   // the whole text as a number, grouping separators and "$" allowed ("1,234" 1234)
    LeadingDigits, // the number its leading characters form ("1,234" 1)
};

struct ValueConversion {
    NumberReading currency = NumberReading::WholeNumber;
    NumberReading doubleNumber = NumberReading::WholeNumber;
};

// The text trimmed and upper-cased, then: Boolean True when it starts with T, Y or 1; Number the
// whole number (rounded half to even), 0 when the text is no number or the number does not fit a
// Long; Currency and Double Number the number (0 when the text is none); Date and Doc. Creation
// Date its date without the time (1/1/1001 when it is no date); Text its first 255 characters;
// Memo all of it. Nothing for a type without an index column: the column keeps its default.
std::optional<jet::Value> ConvertIndexValue(qint16 fieldType, const QString& source, const ValueConversion& how = {});

} // namespace qf
