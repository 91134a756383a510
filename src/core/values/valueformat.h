// Display text of stored values by field type and display format: the classic en-US named formats and
// user patterns. No other module turns numbers, dates or Booleans into text.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

namespace qf {

struct CompiledFormat;

// A value shown in a display format: a named format ("Currency", "Short Date", "Yes/No", ...) or a
// user pattern ("mm/dd/yyyy", "#,##0.00;(#,##0.00);\Z\e\r\o"); the empty format gives the general form.
// Numbers shown by a date format are day numbers, dates shown by a number format their day number,
// and True counts as -1 where a number is shown.
QString FormatNumber(double value, const QString& format);
QString FormatDate(double serial, const QString& format);
QString FormatDate(const QDate& date, const QString& format);
QString FormatDate(const QDateTime& dateTime, const QString& format);
QString FormatBoolean(bool value, const QString& format);
// A missing value: the null section of a number pattern (its fourth), else the empty text.
QString FormatNull(const QString& format);

// The general forms: up to 15 significant digits without grouping ("1234.5", "1E+20"); a date as
// m/d/yyyy with h:nn:ss AM/PM when it has a time, and the time alone on day 0.
QString GeneralNumberText(double value);
// The same written as Latin-1 characters into `out`, which holds kGeneralNumberChars; returns how
// many it wrote.
inline constexpr int kGeneralNumberChars = 32;
qsizetype GeneralNumberChars(double value, char* out);
QString GeneralDateText(double serial);
// A value's text as a Text or Memo field shows it: texts unchanged, other values in their general form.
QString GeneralText(const QVariant& value);

// A stored index value as the field of type `fieldType` (IFieldType) shows it in `format`. The value
// may arrive as text, number, Boolean or date; it is read as the type asks first (a Date field's text
// as a date, a Number field's text as a number, a Boolean field's "Yes" as True), a text as the
// display format writes it before the general forms ("01/02/1999" in "dd/mm/yyyy" is 1 February).
// Text and Memo values are not formatted; a value that cannot be read as its type is shown as it is;
// a missing value gives FormatNull; a slot without a field gives the empty text.
QString FormatIndexValue(int fieldType, const QVariant& value, const QString& format);

// FormatIndexValue for the many values of one field, its display format compiled once. Each member
// gives what FormatIndexValue gives for a value of one kind: a missing value; a Boolean; a number
// (for a Date field only a valid day number: IsValidDateSerial); a date whose day number is `serial`.
class IndexValueFormat {
public:
    IndexValueFormat(int fieldType, const QString& format);
    int FieldType() const { return fieldType_; }
    const QString& Format() const { return format_; }
    QString OfNull() const;
    QString OfBoolean(bool value) const;
    QString OfNumber(double value) const;
    QString OfDate(double serial) const;

private:
    QString OfValue(double value, bool date) const;
    enum class Shows { Nothing, GeneralText, Boolean, Number, Date };
    Shows shows_;
    int fieldType_;
    QString format_;
    std::shared_ptr<const CompiledFormat> compiled_;
};

// The date sort of the result grid: a date cell written in `format` becomes "yyyymmdd" (empty when it
// holds no date), and such a key becomes the cell text again (the empty key stays empty).
QString DateSortKey(const QString& cellText, const QString& format);
QString DateFromSortKey(const QString& key, const QString& format);

} // namespace qf
