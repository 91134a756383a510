// Display text of stored values by field type and display format: the classic en-US named formats and
// user patterns. No other module turns numbers, dates or Booleans into text.
#include "core/values/valueformat.h"
#include "core/fieldtype.h"
#include "core/values/dateparse.h"
#include "core/values/dateserial.h"
#include "core/values/formatpattern.h"
#include "core/values/valueparse.h"
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace qf {

namespace {

// A magnitude held as 15 significant decimal digits: 0.d1d2d3... times ten to the power `point`.
// Rounding works on these digits, half away from zero, so that 2.675 shows as 2.68 as the classic
// function shows it, although the double nearest to 2.675 lies below it.
struct Decimal {
    std::string digits; // no leading or trailing zeros; empty for zero
    int point = 0;
};

// The 15 significant digits of a finite magnitude above 0, rounded once, without trailing zeros;
// returns their count and sets `point`.
int SignificantDigits(double magnitude, char (&digits)[15], int& point)
{
    // The shortest digits that read back as a normal magnitude are its 15 rounded ones when there
    // are no more than 15 of them: the magnitude lies far closer to them than half a step of the
    // 15th digit. Otherwise the rounding is done on the exact value.
    char scientific[40]; // d.dddde+XX
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, magnitude, std::chars_format::scientific).ptr;
    const char* mark = std::find(static_cast<const char*>(scientific), end, 'e');
    if (mark - scientific > 16 || magnitude < std::numeric_limits<double>::min()) // more than 15 digits and the point
        end = std::to_chars(scientific, scientific + sizeof scientific, magnitude, std::chars_format::scientific, 14).ptr;
    mark = std::find(static_cast<const char*>(scientific), end, 'e');
    int count = 0;
    digits[count++] = scientific[0];
    for (const char* c = scientific + 2; c < mark && count < 15; ++c) digits[count++] = *c;
    while (count > 0 && digits[count - 1] == '0') --count;
    int power = 0;
    std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, power);
    point = power + 1;
    return count;
}

Decimal ToDecimal(double magnitude)
{
    Decimal d;
    if (magnitude == 0 || !std::isfinite(magnitude)) return d;
    char digits[15];
    const int count = SignificantDigits(std::fabs(magnitude), digits, d.point);
    d.digits.assign(digits, size_t(count));
    return d;
}

void RoundTo(Decimal& d, int decimals)
{
    const int keep = d.point + decimals;
    if (keep >= int(d.digits.size())) return;
    if (keep < 0) {
        d = {};
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9') d.digits[size_t(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[size_t(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

// The digits left of the point and the first `count` right of it, as plain ASCII digits.
std::string IntegerDigits(const Decimal& d)
{
    if (d.point <= 0) return {};
    std::string s = d.digits.substr(0, size_t(d.point));
    s.append(size_t(qMax(0, d.point - int(d.digits.size()))), '0');
    return s;
}

std::string FractionDigits(const Decimal& d, int count)
{
    std::string s(size_t(qMax(count, 0)), '0');
    for (int i = 0; i < count; ++i) {
        const int at = d.point + i;
        if (at >= 0 && at < int(d.digits.size())) s[size_t(i)] = d.digits[size_t(at)];
    }
    return s;
}

// The integer digits laid into the placeholders from the right; the leftmost placeholder takes every
// digit that is left, and literals between placeholders stay where they are. Appended to `out`.
void PlaceInteger(const NumberPattern& p, std::string digits, QString& out)
{
    if (int(digits.size()) < p.integerMinDigits) digits.insert(0, size_t(p.integerMinDigits) - digits.size(), '0');
    const qsizetype total = qsizetype(digits.size());
    const auto place = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            out += QLatin1Char(digits[size_t(i)]);
            const qsizetype fromRight = total - 1 - i;
            if (p.grouping && fromRight > 0 && fromRight % 3 == 0) out += u',';
        }
    };
    if (p.integerPlaceholders == 0) { // ".00": the digits go just before the point
        for (const NumToken& t : p.integer) out += t.text;
        place(0, total);
        return;
    }
    // The k-th placeholder from the right takes the k-th digit from the right, the leftmost all
    // the digits left of the others.
    int fromRight = p.integerPlaceholders;
    for (const NumToken& t : p.integer) {
        if (t.kind == NumTok::Literal) {
            out += t.text;
        } else if (fromRight-- == p.integerPlaceholders) {
            place(0, total - (p.integerPlaceholders - 1));
        } else if (total - (fromRight + 1) >= 0) {
            place(total - (fromRight + 1), total - fromRight);
        }
    }
}

// The fraction digits laid into the placeholders from the left; trailing "#" places drop zeros.
// Appended to `out`.
void PlaceFraction(const NumberPattern& p, const std::string& digits, QString& out)
{
    QVarLengthArray<NumTok, 32> kinds;
    for (const NumToken& t : p.fraction)
        if (t.kind != NumTok::Literal) kinds.push_back(t.kind);
    qsizetype shown = qsizetype(digits.size());
    while (shown > 0 && kinds[shown - 1] == NumTok::Hash && digits[size_t(shown - 1)] == '0') --shown;
    qsizetype next = 0;
    for (const NumToken& t : p.fraction) {
        if (t.kind == NumTok::Literal)
            out += t.text;
        else if (next < shown)
            out += QLatin1Char(digits[size_t(next++)]);
        else
            ++next;
    }
}

QString PlaceExponent(const NumberPattern& p, int exponent)
{
    QString digits = QString::number(std::abs(exponent));
    if (digits.size() < p.exponentMinDigits) digits = QString(p.exponentMinDigits - digits.size(), u'0') + digits;
    QString out = p.expUpper ? QStringLiteral("E") : QStringLiteral("e");
    out += exponent < 0 ? QStringLiteral("-") : p.expPlus ? QStringLiteral("+") : QString();
    bool placed = false;
    for (const NumToken& t : p.exponent) {
        if (t.kind == NumTok::Literal) {
            out += t.text;
        } else if (!placed) {
            out += digits;
            placed = true;
        }
    }
    return placed ? out : out + digits;
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// One section applied to a magnitude; `minus` puts the sign in front when any shown digit is not 0.
QString RenderSection(const NumberPattern& p, double magnitude, bool minus)
{
    if (!p.hasDigits()) {
        QString out;
        for (const NumToken& t : p.integer) out += t.text;
        return out;
    }
    const double value = magnitude * std::pow(100.0, p.percent) / std::pow(1000.0, p.scale);
    Decimal d = ToDecimal(value);
    int exponent = 0;
    if (p.scientific && !d.digits.empty()) {
        const int places = qMax(1, p.integerPlaceholders);
        const bool engineering = p.integerHasHash && p.integerPlaceholders > 1;
        const Decimal exact = d;
        exponent = engineering ? FloorDiv(d.point - 1, places) * places : d.point - places;
        d.point -= exponent;
        RoundTo(d, p.fractionDigits);
        if (d.point > places) { // 9.996 rounded to 10.00: one more power of ten
            exponent += engineering ? places : 1;
            d = exact;
            d.point -= exponent;
            RoundTo(d, p.fractionDigits);
        }
    } else {
        RoundTo(d, p.fractionDigits);
    }
    // One string, written from left to right.
    QString out;
    out.reserve(32);
    if (minus && !d.digits.empty()) out += u'-';
    PlaceInteger(p, IntegerDigits(d), out);
    if (p.point) out += u'.';
    PlaceFraction(p, FractionDigits(d, p.fractionDigits), out);
    if (p.scientific) out += PlaceExponent(p, exponent);
    return out;
}

// Sections: positive; negative; zero; null. A negative section shows the magnitude with its own
// marks; without one the positive section shows the value with a minus sign.
QString RenderNumber(const CompiledFormat& f, double v)
{
    const auto& s = f.sections;
    auto present = [&](size_t i) { return i < s.size() && s[i].present; };
    if (v < 0 && present(1)) return RenderSection(s[1], -v, false);
    if (v == 0 && present(2)) return RenderSection(s[2], 0, false);
    if (!present(0)) return {};
    return RenderSection(s[0], std::fabs(v), v < 0);
}

QString TwoDigits(int n)
{
    if (n < 0 || n > 99) return QString::number(n).rightJustified(2, u'0');
    const QChar digits[2] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
    return QString(digits, 2);
}

// A number's digits appended without a string of their own; from 0 to 99 with two digits.
void AppendNumber(QString& out, int n)
{
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out += QLatin1String(digits, end - digits);
}

void AppendTwoDigits(QString& out, int n)
{
    if (n < 0 || n > 99) {
        out += TwoDigits(n);
        return;
    }
    out += QChar(u'0' + n / 10);
    out += QChar(u'0' + n % 10);
}

QString RenderDate(const DatePattern& p, double serial)
{
    const auto parts = SplitDateSerial(serial);
    if (!parts) return GeneralNumberText(serial);
    const int hour = p.twelveHour ? (parts->hour % 12 == 0 ? 12 : parts->hour % 12) : parts->hour;
    QString out;
    out.reserve(24);
    for (const DateToken& t : p.tokens) {
        switch (t.kind) {
        case DateTok::Literal: out += t.text; break;
        case DateTok::Day: AppendNumber(out, parts->day); break;
        case DateTok::Day2: AppendTwoDigits(out, parts->day); break;
        case DateTok::DayAbbr: out += DayAbbreviation(parts->weekday); break;
        case DateTok::DayName: out += DayName(parts->weekday); break;
        case DateTok::Weekday: AppendNumber(out, parts->weekday); break;
        case DateTok::Week: AppendNumber(out, WeekOfYear(QDate(parts->year, parts->month, parts->day))); break;
        case DateTok::Month: AppendNumber(out, parts->month); break;
        case DateTok::Month2: AppendTwoDigits(out, parts->month); break;
        case DateTok::MonthAbbr: out += MonthAbbreviation(parts->month); break;
        case DateTok::MonthName: out += MonthName(parts->month); break;
        case DateTok::Quarter: AppendNumber(out, (parts->month - 1) / 3 + 1); break;
        case DateTok::DayOfYear: AppendNumber(out, parts->dayOfYear); break;
        case DateTok::Year2: AppendTwoDigits(out, parts->year % 100); break;
        case DateTok::Year4: AppendNumber(out, parts->year); break;
        case DateTok::Hour: AppendNumber(out, hour); break;
        case DateTok::Hour2: AppendTwoDigits(out, hour); break;
        case DateTok::Minute: AppendNumber(out, parts->minute); break;
        case DateTok::Minute2: AppendTwoDigits(out, parts->minute); break;
        case DateTok::Second: AppendNumber(out, parts->second); break;
        case DateTok::Second2: AppendTwoDigits(out, parts->second); break;
        case DateTok::AmPm: out += parts->hour < 12 ? t.text : t.pmText; break;
        case DateTok::GeneralDate: out += GeneralDateText(serial); break;
        }
    }
    return out;
}

enum class Shown { Boolean, Number, Date };

// A value of a kind shown in a compiled format; Booleans arrive as -1 and 0.
QString Render(Shown kind, double v, const CompiledFormat& f)
{
    switch (f.kind) {
    case FormatKind::General:
        if (kind == Shown::Boolean) return v != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return kind == Shown::Date ? GeneralDateText(v) : GeneralNumberText(v);
    case FormatKind::GeneralNumber: return GeneralNumberText(v);
    case FormatKind::GeneralDate: return GeneralDateText(v);
    case FormatKind::Boolean: return v != 0 ? f.trueText : f.falseText;
    case FormatKind::Number: return RenderNumber(f, v);
    case FormatKind::Date: return RenderDate(f.date, v);
    }
    return {};
}

QString RenderNull(const CompiledFormat& f)
{
    if (f.kind == FormatKind::Number && f.sections.size() >= 4 && f.sections[3].present)
        return RenderSection(f.sections[3], 0, false);
    return {};
}

} // namespace

qsizetype GeneralNumberChars(double value, char* out)
{
    if (!std::isfinite(value)) return 0;
    // Whole numbers below 10^15 have at most 15 digits, which the general form writes as they are.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return std::to_chars(out, out + kGeneralNumberChars, static_cast<qint64>(value)).ptr - out;
    // The digits are 0.d1d2... times ten to the power `point`.
    char digits[15];
    int point = 0;
    const int count = SignificantDigits(std::fabs(value), digits, point);
    if (count == 0) {
        out[0] = '0';
        return 1;
    }
    char* p = out;
    if (value < 0) *p++ = '-';
    const int exponent = point - 1;
    if (exponent >= 15 || exponent < -4) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            p = std::copy(digits + 1, digits + count, p);
        }
        *p++ = 'E';
        *p++ = exponent < 0 ? '-' : '+';
        if (std::abs(exponent) < 10) *p++ = '0';
        return std::to_chars(p, out + kGeneralNumberChars, std::abs(exponent)).ptr - out;
    }
    if (point <= 0) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -point, '0');
        return std::copy(digits, digits + count, p) - out;
    }
    p = std::copy(digits, digits + std::min(point, count), p);
    if (point >= count) return std::fill_n(p, point - count, '0') - out;
    *p++ = '.';
    return std::copy(digits + point, digits + count, p) - out;
}

QString GeneralNumberText(double value)
{
    char text[kGeneralNumberChars];
    return QString::fromLatin1(text, GeneralNumberChars(value, text));
}

QString GeneralDateText(double serial)
{
    const auto parts = SplitDateSerial(serial);
    if (!parts) return GeneralNumberText(serial);
    char text[48];
    char* p = text;
    const auto number = [&](int n) { // 0 to 9999
        if (n >= 1000) *p++ = char('0' + n / 1000 % 10);
        if (n >= 100) *p++ = char('0' + n / 100 % 10);
        if (n >= 10) *p++ = char('0' + n / 10 % 10);
        *p++ = char('0' + n % 10);
    };
    const auto two = [&](int n) {
        *p++ = char('0' + n / 10 % 10);
        *p++ = char('0' + n % 10);
    };
    const bool timeOnly = parts->year == 1899 && parts->month == 12 && parts->day == 30;
    if (!timeOnly) {
        number(parts->month);
        *p++ = '/';
        number(parts->day);
        *p++ = '/';
        number(parts->year);
        if (!parts->hasTime()) return QString::fromLatin1(text, p - text);
        *p++ = ' ';
    }
    number(parts->hour % 12 == 0 ? 12 : parts->hour % 12);
    *p++ = ':';
    two(parts->minute);
    *p++ = ':';
    two(parts->second);
    *p++ = ' ';
    *p++ = parts->hour < 12 ? 'A' : 'P';
    *p++ = 'M';
    return QString::fromLatin1(text, p - text);
}

QString GeneralText(const QVariant& value)
{
    switch (ClassifyVariant(value)) {
    case VariantKind::Null: return {};
    case VariantKind::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case VariantKind::Number: return GeneralNumberText(value.toDouble());
    case VariantKind::Date: {
        const auto serial = VariantToDate(value);
        return serial ? GeneralDateText(*serial) : QString();
    }
    case VariantKind::Text: break;
    }
    return value.toString();
}

QString FormatNumber(double value, const QString& format) { return Render(Shown::Number, value, *CompileFormat(format)); }

QString FormatDate(double serial, const QString& format) { return Render(Shown::Date, serial, *CompileFormat(format)); }

QString FormatDate(const QDate& date, const QString& format)
{
    return date.isValid() ? FormatDate(DateSerial(date), format) : FormatNull(format);
}

QString FormatDate(const QDateTime& dateTime, const QString& format)
{
    return dateTime.isValid() ? FormatDate(DateSerial(dateTime), format) : FormatNull(format);
}

QString FormatBoolean(bool value, const QString& format)
{
    return Render(Shown::Boolean, value ? -1.0 : 0.0, *CompileFormat(format));
}

QString FormatNull(const QString& format) { return RenderNull(*CompileFormat(format)); }

QString FormatIndexValue(int fieldType, const QVariant& value, const QString& format)
{
    if (fieldType == ftNoField) return {};
    if (IsTextFieldType(fieldType)) return GeneralText(value);
    const bool known = fieldType == ftBoolean || IsNumberFieldType(fieldType) || IsDateFieldType(fieldType);
    if (!known) return GeneralText(value);
    if (ClassifyVariant(value) == VariantKind::Null) return FormatNull(format);
    const auto compiled = CompileFormat(format);
    if (fieldType == ftBoolean) {
        if (const auto b = VariantToBoolean(value)) return Render(Shown::Boolean, *b ? -1.0 : 0.0, *compiled);
    } else if (IsNumberFieldType(fieldType)) {
        if (const auto n = VariantToNumber(value, format)) return Render(Shown::Number, *n, *compiled);
    } else if (const auto d = VariantToDate(value, format)) {
        return Render(Shown::Date, *d, *compiled);
    }
    return value.toString();
}

IndexValueFormat::IndexValueFormat(int fieldType, const QString& format)
    : fieldType_(fieldType),
      format_(format),
      compiled_(CompileFormat(format))
{
    if (fieldType == ftNoField)
        shows_ = Shows::Nothing;
    else if (fieldType == ftBoolean)
        shows_ = Shows::Boolean;
    else if (IsNumberFieldType(fieldType))
        shows_ = Shows::Number;
    else if (IsDateFieldType(fieldType))
        shows_ = Shows::Date;
    else
        shows_ = Shows::GeneralText; // Text, Memo and unknown types
}

QString IndexValueFormat::OfNull() const
{
    return shows_ == Shows::Nothing || shows_ == Shows::GeneralText ? QString() : RenderNull(*compiled_);
}

QString IndexValueFormat::OfBoolean(bool value) const
{
    const double v = value ? -1.0 : 0.0;
    switch (shows_) {
    case Shows::Nothing: return {};
    case Shows::GeneralText: return value ? QStringLiteral("True") : QStringLiteral("False");
    case Shows::Boolean: return Render(Shown::Boolean, v, *compiled_);
    case Shows::Number: return Render(Shown::Number, v, *compiled_);
    case Shows::Date: return Render(Shown::Date, v, *compiled_);
    }
    return {};
}

QString IndexValueFormat::OfNumber(double value) const { return OfValue(value, false); }

QString IndexValueFormat::OfDate(double serial) const { return OfValue(serial, true); }

// A number and a date differ only where the field shows its general text.
QString IndexValueFormat::OfValue(double value, bool date) const
{
    switch (shows_) {
    case Shows::Nothing: return {};
    case Shows::GeneralText: return date ? GeneralDateText(value) : GeneralNumberText(value);
    case Shows::Boolean: return Render(Shown::Boolean, value != 0 ? -1.0 : 0.0, *compiled_);
    case Shows::Number: return Render(Shown::Number, value, *compiled_);
    case Shows::Date: return Render(Shown::Date, value, *compiled_);
    }
    return {};
}

QString DateSortKey(const QString& cellText, const QString& format)
{
    const auto serial = TextToDate(cellText, format);
    if (!serial) return {};
    const QDate date = DateFromSerial(*serial);
    return QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day());
}

QString DateFromSortKey(const QString& key, const QString& format)
{
    const QString k = key.trimmed();
    if (k.size() != 8) return {};
    bool ok = false;
    k.toInt(&ok);
    const QDate date(k.left(4).toInt(), k.mid(4, 2).toInt(), k.right(2).toInt());
    if (!ok || !date.isValid() || !IsValidDateSerial(DateSerial(date))) return {};
    return FormatDate(date, format);
}

} // namespace qf
