// Reading texts and stored values as the numbers, Booleans and dates of the field types (the en-US
// numeric test), and the value to store for a shown and edited text.
#pragma once
#include <QString>
#include <QVariant>
#include <optional>

namespace qf {

// What a value from the database layer holds.
enum class VariantKind { Null, Boolean, Number, Date, Text };
VariantKind ClassifyVariant(const QVariant& value);

// en-US numbers as typed or shown: blanks around, a sign before or after, "$", thousands separators
// between the integer digits, a decimal point, an exponent, a negative amount in parentheses
// ("(1,234.50)", "($1,234.50)") and a trailing "%" (hundredths, as the Percent format writes it).
std::optional<double> TextToNumber(const QString& text);
bool IsNumericText(const QString& text);
// Shown text read back: as a section of the number pattern `format` writes it (its literal text,
// thousands scaling and percent), else as TextToNumber reads it.
std::optional<double> TextToNumber(const QString& text, const QString& format);
// The number that a text's leading characters form is LeadingNumber of app/numbers.h.

// "True", "Yes", "On" and "False", "No", "Off" (letter case ignored) and numbers (0 is False).
std::optional<bool> TextToBoolean(const QString& text);
// The index editors' and loaders' rule: True when the first character is "T", "Y" or "1".
bool BooleanFromFirstChar(const QString& text);

// A stored value as a number, a day number or a Boolean: texts are read as the format shows them
// first; dates count as their day numbers and True as -1 where a number is asked for.
std::optional<double> VariantToNumber(const QVariant& value, const QString& format = {});
std::optional<double> VariantToDate(const QVariant& value, const QString& format = {});
std::optional<bool> VariantToBoolean(const QVariant& value);

// The value to store for `text` shown or typed in a field of type `fieldType` with display format
// `format`, given the value stored before (`original`, null when there is none). A text unchanged
// from what the formatter writes for the original (blanks and letter case aside) keeps the original,
// so a value shown and saved unchanged is stored unchanged. Otherwise the text is read by the type:
// Boolean -> bool; Number -> int (rounded half to even; nothing beyond the range of a Long);
// Currency and Double Number -> double; Date and Doc. Creation Date -> QDateTime (Qt::UTC, the date
// alone, the parts that the text lacks such as the day of "March 1999" taken from the original);
// Text and Memo -> the text. Nothing when the text cannot be read as its type, or for a slot
// without a field.
std::optional<QVariant> ValueToStore(int fieldType, const QString& text, const QString& format,
                                     const QVariant& original = QVariant());

} // namespace qf
