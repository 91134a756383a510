// Reading texts and stored values as the numbers, Booleans and dates of the field types (the en-US
// numeric test), and the value to store for a shown and edited text.
#include "core/values/valueparse.h"
#include "core/fieldtype.h"
#include "core/values/dateparse.h"
#include "core/values/dateserial.h"
#include "core/values/formatpattern.h"
#include "core/values/valueformat.h"
#include <QDateTime>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace qf {

namespace {

// Reads plain digits, point and exponent independently of the locale. The whole text must be used
// up, and a value too large for a double, such as "1e999", gives nothing instead of infinity.
std::optional<double> ParseDecimal(const std::string& text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// QChar::isDigit would also accept digits of other scripts, which the narrowing to char in
// TextToNumber would garble.
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Takes the literal texts of a section out of `text` in their order; false when one is missing.
bool StripLiterals(QString& text, const std::vector<QString>& literals)
{
    qsizetype from = 0;
    for (const QString& literal : literals) {
        const qsizetype at = text.indexOf(literal, from, Qt::CaseInsensitive);
        if (at < 0) return false;
        text.remove(at, literal.size());
        // The search goes on where the literal was taken out, so the next one must follow it. On
        // failure `text` may already have lost some literals, so callers pass a copy.
        from = at;
    }
    return true;
}

// Reads a text back through the sections that RenderNumber writes with. The first section whose
// literals are all present and whose remainder is a number wins; the literals go first because
// TextToNumber rejects foreign characters.
std::optional<double> NumberAsSections(const QString& text, const CompiledFormat& f)
{
    // The fourth section shows a missing value, so it never stands for a number.
    for (size_t i = 0; i < f.sections.size() && i < 3; ++i) {
        const NumberPattern& section = f.sections[i];
        if (!section.present) continue;
        QString rest = text;
        if (!StripLiterals(rest, section.literals())) continue;
        rest = rest.trimmed();
        if (!section.hasDigits()) {
            // A zero section may be pure literal text: with "Zero" as its literals, the text
            // "Zero" leaves nothing over and reads as 0.
            if (i == 2 && rest.isEmpty()) return 0.0;
            continue;
        }
        const auto number = TextToNumber(rest);
        if (!number) continue;
        // Reverses the scaling of RenderSection: with one percent mark 0.5 is shown as 50, so 50
        // goes back to 0.5; with one scale step 12 becomes 12000.
        const double value = *number / std::pow(100.0, section.percent) * std::pow(1000.0, section.scale);
        // The negative section shows a magnitude with its own marks, so the sign is put back here:
        // "5.00 CR", where CR is a literal of that section, gives -5.
        return i == 1 ? -std::fabs(value) : value;
    }
    return std::nullopt;
}

// The banker's rounding that the classic conversion to a Long uses.
std::optional<int> ToLong(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding mode rounds half to even
    // The limits are tested after rounding: 2147483647.4 still fits, while 2147483647.5 rounds up
    // to 2147483648 and is refused.
    if (rounded < double(std::numeric_limits<qint32>::min()) || rounded > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return int(rounded);
}

std::optional<double> OriginalSerial(const QVariant& original, const QString& format)
{
    return ClassifyVariant(original) == VariantKind::Null ? std::nullopt : VariantToDate(original, format);
}

// The stored form of a value read by its field type; nothing when it cannot be read so.
std::optional<QVariant> Typed(int fieldType, const QVariant& value, const QString& format)
{
    // A Null stays Null for every field type and counts as a successful read; the empty optional
    // is kept for values that cannot be read.
    if (ClassifyVariant(value) == VariantKind::Null) return QVariant();
    if (IsTextFieldType(fieldType)) return QVariant(GeneralText(value));
    if (fieldType == ftBoolean) {
        const auto b = VariantToBoolean(value);
        return b ? std::optional<QVariant>(QVariant(*b)) : std::nullopt;
    }
    if (IsNumberFieldType(fieldType)) {
        const auto n = VariantToNumber(value, format);
        if (!n) return std::nullopt;
        // An ftNumber field takes a rounded int, so 2.5 is stored as 2 and 3.5 as 4; the other
        // number types keep the double.
        if (fieldType == ftNumber) {
            const auto whole = ToLong(*n);
            return whole ? std::optional<QVariant>(QVariant(*whole)) : std::nullopt;
        }
        return QVariant(*n);
    }
    if (IsDateFieldType(fieldType)) {
        const auto d = VariantToDate(value, format);
        return d ? std::optional<QVariant>(QVariant(DateTimeFromSerial(*d))) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

VariantKind ClassifyVariant(const QVariant& value)
{
    // This must precede the type switch, since a variant can carry a type and still be null.
    if (!value.isValid() || value.isNull()) return VariantKind::Null;
    switch (value.metaType().id()) {
    case QMetaType::Bool: return VariantKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar: return VariantKind::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return VariantKind::Date;
    default: return VariantKind::Text;
    }
}

// Consumes the text from left to right: an opening parenthesis, sign and dollar in either order,
// digits, exponent, percent, trailing sign, closing parenthesis. Whatever is left over makes it
// fail. "(1,234.50)" collects "1234.50" and gives -1234.5.
std::optional<double> TextToNumber(const QString& input)
{
    const QString s = input.trimmed();
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && s[i].isSpace()) ++i;
    };
    bool paren = false, negative = false, signSeen = false, dollar = false;
    if (i < n && s[i] == u'(') {
        paren = true;
        ++i;
        skipBlanks();
    }
    // Two passes suffice for one sign and one dollar; the flags refuse a second of either, so
    // "--5" ends without digits and fails.
    for (int k = 0; k < 2 && i < n; ++k) { // "-$5", "$-5"
        if ((s[i] == u'-' || s[i] == u'+') && !signSeen) {
            signSeen = true;
            negative = s[i] == u'-';
        } else if (s[i] == u'$' && !dollar) {
            dollar = true;
        } else {
            break;
        }
        ++i;
        skipBlanks();
    }
    std::string number;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (IsAsciiDigit(c)) {
            number += char(c.unicode());
            // A comma counts only between digits left of the point, but group lengths are not
            // checked: "1,2" reads as 12, while "1,,2" fails.
            digits = true;
        } else if (c == u',' && digits && !point && i + 1 < n && IsAsciiDigit(s[i + 1])) {
            continue;
        } else if (c == u'.' && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    // Refuses the empty text and a lone sign, dollar or point.
    if (!digits) return std::nullopt;
    if (i < n && (s[i] == u'E' || s[i] == u'e')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (s[j] == u'+' || s[j] == u'-')) exponent += char(s[j++].unicode());
        const qsizetype first = j;
        while (j < n && IsAsciiDigit(s[j])) exponent += char(s[j++].unicode());
        // An exponent mark needs at least one digit after it, so "1E" and "1E+" are no numbers.
        if (j == first) return std::nullopt;
        number += exponent;
        i = j;
    }
    skipBlanks();
    bool percent = false;
    if (i < n && s[i] == u'%') {
        percent = true;
        ++i;
        skipBlanks();
    }
    if (i < n && (s[i] == u'-' || s[i] == u'+') && !signSeen) { // "5-"
        signSeen = true;
        negative = s[i] == u'-';
        ++i;
        skipBlanks();
    }
    if (paren) {
        // Parentheses already mean negative, so a sign inside them, leading or trailing, is
        // refused.
        if (signSeen || i >= n || s[i] != u')') return std::nullopt;
        ++i;
        negative = true;
    }
    if (i != n) return std::nullopt;
    auto value = ParseDecimal(number);
    if (!value) return std::nullopt;
    if (percent) *value /= 100.0;
    return negative ? -*value : *value;
}

bool IsNumericText(const QString& text) { return TextToNumber(text).has_value(); }

std::optional<double> TextToNumber(const QString& text, const QString& format)
{
    const auto compiled = CompileFormat(format);
    // The sections are tried first because only they know the format's literals and scaling; a
    // text typed without them falls through to the general reading.
    if (compiled->kind == FormatKind::Number)
        if (const auto value = NumberAsSections(text.trimmed(), *compiled)) return value;
    return TextToNumber(text);
}

std::optional<bool> TextToBoolean(const QString& text)
{
    const QString s = text.trimmed();
    for (const char16_t* word : {u"True", u"Yes", u"On"})
        if (s.compare(QStringView(word), Qt::CaseInsensitive) == 0) return true;
    for (const char16_t* word : {u"False", u"No", u"Off"})
        if (s.compare(QStringView(word), Qt::CaseInsensitive) == 0) return false;
    // Any number but 0 is True, so both "-1" and "1" are.
    if (const auto number = TextToNumber(s)) return *number != 0;
    return std::nullopt;
}

// Never fails: a first character other than T, Y or 1, in either case, gives False, as does a
// blank text.
bool BooleanFromFirstChar(const QString& text)
{
    const QString s = text.trimmed();
    return !s.isEmpty() && QStringView(u"TY1").contains(s[0].toUpper());
}

std::optional<double> VariantToNumber(const QVariant& value, const QString& format)
{
    switch (ClassifyVariant(value)) {
    case VariantKind::Null: return std::nullopt;
    case VariantKind::Boolean: return value.toBool() ? -1.0 : 0.0;
    case VariantKind::Number: return value.toDouble();
    // A date counts as its day number. No format is passed, as VariantToDate uses it for texts
    // only.
    case VariantKind::Date: return VariantToDate(value);
    case VariantKind::Text: break;
    }
    return TextToNumber(value.toString(), format);
}

std::optional<double> VariantToDate(const QVariant& value, const QString& format)
{
    switch (ClassifyVariant(value)) {
    case VariantKind::Null: return std::nullopt;
    case VariantKind::Boolean: return value.toBool() ? -1.0 : 0.0;
    case VariantKind::Number: {
        const double serial = value.toDouble();
        // Numbers outside the valid day range are refused here, so callers can turn the result
        // into a date.
        return IsValidDateSerial(serial) ? std::optional<double>(serial) : std::nullopt;
    }
    case VariantKind::Date: {
        // A QDate is taken at midnight UTC, because in a local zone a clock change can remove
        // midnight and add a time to the day.
        const QDateTime when =
            value.metaType().id() == QMetaType::QDate ? value.toDate().startOfDay(Qt::UTC) : value.toDateTime();
        return when.isValid() ? std::optional<double>(DateSerial(when)) : std::nullopt;
    }
    case VariantKind::Text: break;
    }
    const QString text = value.toString();
    // The date reading goes first, with the display format deciding the order of day and month.
    if (const auto serial = TextToDate(text, format)) return serial;
    // The classic function shows a numeric text in a date format as the day number it is.
    const auto number = TextToNumber(text);
    return number && IsValidDateSerial(*number) ? number : std::nullopt;
}

std::optional<bool> VariantToBoolean(const QVariant& value)
{
    switch (ClassifyVariant(value)) {
    case VariantKind::Null: return std::nullopt;
    case VariantKind::Boolean: return value.toBool();
    case VariantKind::Number: return value.toDouble() != 0;
    case VariantKind::Date: {
        const auto serial = VariantToDate(value);
        // Only day number 0, midnight of 12/30/1899, is False.
        return serial ? std::optional<bool>(*serial != 0) : std::nullopt;
    }
    case VariantKind::Text: break;
    }
    return TextToBoolean(value.toString());
}

std::optional<QVariant> ValueToStore(int fieldType, const QString& text, const QString& format, const QVariant& original)
{
    const bool known =
        fieldType == ftBoolean || IsNumberFieldType(fieldType) || IsDateFieldType(fieldType) || IsTextFieldType(fieldType);
    if (!known) return std::nullopt;
    // Texts are stored as typed, outer blanks included, so this comes before the trimming.
    if (IsTextFieldType(fieldType)) return QVariant(text);
    const QString shown = text.trimmed();
    // An unchanged text keeps the original value, because the display may hide part of it: 2.675
    // shown as "2.68" stays 2.675 in a double field, and a date shown without its time keeps the
    // time. A valid but Null original shown as empty text stays Null in the same way.
    if (original.isValid() && FormatIndexValue(fieldType, original, format).trimmed().compare(shown, Qt::CaseInsensitive) == 0) {
        if (auto kept = Typed(fieldType, original, format)) return kept;
        // An original that does not fit its field type was shown as it is, and goes back
        // unchanged.
        return original;
    }
    if (IsDateFieldType(fieldType)) {
        // The earlier value's day number is handed to the date reader along with the format; it is
        // absent when there was no value.
        const auto serial = TextToDate(shown, format, OriginalSerial(original, format));
        if (!serial) return std::nullopt;
        // An edited date is stored by its date part alone.
        return QVariant(DateTimeFromSerial(DatePartOfSerial(*serial)));
    }
    // Passed as a text variant, so a number is read through the display format first; an empty
    // text for a Number or Boolean field gives nothing here.
    return Typed(fieldType, QVariant(shown), format);
}

} // namespace qf
