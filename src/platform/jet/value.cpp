// Values of the database layer: their kinds, conversions, text forms and the engine's day numbers.
// The text forms here are the ones LIKE sees for columns that are not text, fixed once for every file.
#include "platform/jet/internal.h"
#include "platform/jet/jet.h"
#include <charconv>
#include <cmath>

namespace qf::jet {

namespace {

// Days from 1/1/0001 (proleptic Gregorian) to y/m/d, as a plain count.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // January and February count as months of the year before, so that a leap day falls at the end
    // of its year: 2/29/2000 is day 365 of the year starting 3/1/1999.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is first moved down by 399 to land in the
    // era below: year -1 belongs to era -1.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before the month. The -3 wraps
    // in unsigned arithmetic and still yields 0 for March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468; // days since 1970-01-01
}

// The inverse of daysFromCivil on the same scale: day 0 is 1/1/1970.
void civilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Taking out the leap days first keeps the quotient within 0 to 399; the era's last day,
    // 146096, gives 145999 / 365 = 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March: 0 to 9 are March to December, 10 and 11 are January and February,
    // which belong to the next calendar year.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Day 0 of the serial numbers, 12/30/1899, on the 1970 scale: -25569.
const int64_t kEpoch = daysFromCivil(1899, 12, 30);

// The shortest text that reads back the same value: plain decimals from 1E-5 to below 1E15, as the
// engine writes numbers, and the exponent form ("1E+20") beyond.
template <typename T>
QString shortestText(T d)
{
    char buf[400];
    const double a = std::fabs(static_cast<double>(d));
    // Zero is named apart because it lies below the lower limit and would otherwise take the
    // exponent form.
    const bool plain = a == 0 || (a >= 1e-5 && a < 1e15);
    auto res = plain ? std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed)
                     : std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    QString s = QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
    return s.replace(QLatin1Char('e'), QLatin1Char('E'));
}

QString shortestDouble(double d) { return shortestText(d); }

// Narrowed to float first, so that the digits are the shortest for a single: 0.1 stored as a
// single prints as 0.1, not 0.10000000149011612.
QString shortestSingle(double d) { return shortestText(static_cast<float>(d)); }

// Four decimals, then the trailing zeros go: 12.5 becomes 12.5000, then 12.5. The point stops the
// loop, so 100 keeps its own zeros.
QString currencyText(double c)
{
    QString s = QString::number(c, 'f', 4);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    // A small negative such as -0.00001 rounds to -0.0000 and would keep its sign.
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

} // namespace

// Whole days since the epoch plus the time as a fraction of a day: 1/1/1900 12:00 is 2.5. The
// parts are not checked here; parseDateLiteral checks its own before calling.
double serialFromParts(int year, int month, int day, int hour, int minute, int second)
{
    const int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpoch;
    const double frac = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before the epoch the engine counts the day negative and the time positive: -1.25 is 12/29/1899 6:00.
    return days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac;
}

// Splits a serial to whole seconds. The fraction counts forward from midnight whatever the sign,
// so -0.25 and 0.25 are both 12/30/1899 6:00. A serial out of range reads like serial 0.
DateParts partsFromSerial(double serial)
{
    // Beyond the engine's dates (1/1/100 to 12/31/9999) there is no calendar date to give.
    if (!std::isfinite(serial) || serial < -657435.0 || serial > 2958466.0) return DateParts{1899, 12, 30, 0, 0, 0};
    double whole = std::trunc(serial);
    double frac = std::fabs(serial - whole);
    int64_t secs = std::llround(frac * 86400.0);
    // 1.999999 rounds to 86400 seconds and becomes day 2 at midnight, so the hour never reaches
    // 24. Adding one is right for negative days too, since their times also run forward.
    if (secs >= 86400) {
        secs -= 86400;
        whole += 1;
    } // the time rounded up into the next day
    DateParts p{};
    civilFromDays(static_cast<int64_t>(whole) + kEpoch, p.year, p.month, p.day);
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    return p;
}

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Byte: return QStringLiteral("BYTE");
    case FieldType::Integer: return QStringLiteral("INTEGER");
    case FieldType::Long: return QStringLiteral("LONG");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Single: return QStringLiteral("SINGLE");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::DateTime: return QStringLiteral("DATETIME");
    case FieldType::Text: return QStringLiteral("TEXT");
    case FieldType::Memo: return QStringLiteral("MEMO");
    }
    return QStringLiteral("UNKNOWN");
}

Value Value::boolean(bool b)
{
    Value v;
    v.kind_ = Kind::Boolean;
    v.i_ = b ? -1 : 0;
    return v;
}
Value Value::integer(int64_t i)
{
    Value v;
    v.kind_ = Kind::Integer;
    v.i_ = i;
    return v;
}
Value Value::number(double d)
{
    Value v;
    v.kind_ = Kind::Double;
    v.d_ = d;
    return v;
}
// Rounded to four decimals on the way in, so amounts that agree to that precision compare equal in
// operator==: 1.23456 is kept as 1.2346.
Value Value::currency(double c)
{
    Value v;
    v.kind_ = Kind::Currency;
    v.d_ = std::round(c * 10000.0) / 10000.0;
    return v;
}
Value Value::date(double serial)
{
    Value v;
    v.kind_ = Kind::Date;
    v.d_ = serial;
    return v;
}
Value Value::text(const QString& s)
{
    Value v;
    v.kind_ = Kind::Text;
    v.s_ = s;
    return v;
}

// Text is true for the words True, Yes and On in any letter case or for a nonzero number; other
// text is false, as is Null.
bool Value::toBool() const
{
    switch (kind_) {
    case Kind::Null: return false;
    case Kind::Boolean:
    case Kind::Integer: return i_ != 0;
    case Kind::Double:
    case Kind::Currency:
    case Kind::Date: return d_ != 0;
    case Kind::Text: {
        const QString t = s_.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("On"), Qt::CaseInsensitive) == 0) return true;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok && d != 0;
    }
    }
    return false;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Text that is not a number gives 0,
// even the word True.
int64_t Value::toInteger() const
{
    switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Boolean:
    case Kind::Integer: return i_;
    case Kind::Double:
    case Kind::Currency:
    case Kind::Date: return static_cast<int64_t>(std::llround(d_));
    case Kind::Text: {
        bool ok = false;
        const double d = s_.trimmed().toDouble(&ok);
        return ok ? static_cast<int64_t>(std::llround(d)) : 0;
    }
    }
    return 0;
}

double Value::toDouble() const
{
    switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Boolean:
    case Kind::Integer: return static_cast<double>(i_);
    case Kind::Double:
    case Kind::Currency:
    case Kind::Date: return d_;
    // Reads a decimal point whatever the system's locale, and gives 0 when the text is not a
    // number.
    case Kind::Text: return s_.trimmed().toDouble();
    }
    return 0;
}

QString Value::toString() const
{
    switch (kind_) {
    case Kind::Null: return QString();
    case Kind::Boolean: return i_ ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Integer: return QString::number(i_);
    case Kind::Double: return shortestDouble(d_);
    case Kind::Currency: return currencyText(d_);
    case Kind::Date: {
        const DateParts p = partsFromSerial(d_);
        QString s = QStringLiteral("%1/%2/%3").arg(p.month).arg(p.day).arg(p.year);
        // A date at midnight shows no time; a time alone still shows its day, as 12/30/1899
        // 6:00:00 AM.
        if (p.hour || p.minute || p.second) {
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            const int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
            s += QStringLiteral(" %1:%2:%3 %4")
                     .arg(h12)
                     .arg(p.minute, 2, 10, QLatin1Char('0'))
                     .arg(p.second, 2, 10, QLatin1Char('0'))
                     .arg(p.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
        }
        return s;
    }
    case Kind::Text: return s_;
    }
    return QString();
}

// The kinds must match: Integer 1 differs from Double 1. Two Nulls are equal here, unlike in SQL,
// and text compares with letter case.
bool Value::operator==(const Value& other) const
{
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case Kind::Null: return true;
    case Kind::Boolean:
    case Kind::Integer: return i_ == other.i_;
    case Kind::Double:
    case Kind::Currency:
    case Kind::Date: return d_ == other.d_;
    case Kind::Text: return s_ == other.s_;
    }
    return false;
}

namespace detail {

QString singleText(double d) { return shortestSingle(d); }

std::optional<double> parseDateLiteral(const QString& body)
{
    // [m/d/yyyy | m/d/yy | yyyy-mm-dd] [h:nn[:ss] [AM|PM|A|P]], read by hand: dates stand in every
    // inserted row of an import, so this is on the hot path.
    const QChar* p = body.constData();
    const QChar* const e = p + body.size();
    auto skipBlanks = [&] {
        while (p < e && (*p == u' ' || *p == u'\t')) ++p;
    };
    // Stops after five digits, so the sum cannot overflow; a sixth digit stays unread and fails
    // the caller's next test. The digit count lets the caller tell a four-digit year from a month.
    auto number = [&](int& out, int& digits) {
        out = 0;
        digits = 0;
        while (p < e && p->unicode() >= '0' && p->unicode() <= '9' && digits < 5) {
            out = out * 10 + (p->unicode() - '0');
            ++p;
            ++digits;
        }
        return digits > 0;
    };
    skipBlanks();
    if (p == e) return std::nullopt;
    // A time without a date falls on the epoch day, so 6:00 gives 0.25.
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    int a = 0, da = 0;
    const QChar* start = p;
    if (!number(a, da)) return std::nullopt;
    // The first number is a date part or the hour; the character after it decides.
    if (p < e && (*p == u'/' || *p == u'-')) {
        const QChar sep = *p++;
        int b = 0, db = 0, c = 0, dc = 0;
        if (!number(b, db) || p >= e || *p != sep) return std::nullopt;
        ++p;
        if (!number(c, dc)) return std::nullopt;
        if (da == 4) {
            year = a;
            month = b;
            day = c;
        } else {
            month = a;
            day = b;
            year = c;
            // Short years from 0 to 29 fall in 2000 to 2029, and 30 to 99 in 1930 to 1999.
            if (dc <= 2) year += year < 30 ? 2000 : 1900;
        }
        if (da > 4 || db > 2 || dc > 4 || (da == 4 && dc > 2)) return std::nullopt;
        if (month < 1 || month > 12 || day < 1) return std::nullopt;
        static const int dim[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        if (day > dim[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
        skipBlanks();
        // From here p > start means that a number followed the date. Without a date, start still
        // precedes the first number, so a lone 12 goes on to the time branch and is refused for
        // want of a colon.
        start = p;
        if (p < e && !number(a, da)) return std::nullopt;
    }
    if (p > start || (p < e && *p == u':')) {
        // a time: the number just read is the hour
        if (p >= e || *p != u':' || da > 2) return std::nullopt;
        hour = a;
        ++p;
        int dm = 0;
        if (!number(minute, dm) || dm > 2) return std::nullopt;
        if (p < e && *p == u':') {
            ++p;
            int ds = 0;
            if (!number(second, ds) || ds > 2) return std::nullopt;
        }
        skipBlanks();
        if (p < e) {
            const QChar m = p->toUpper();
            if (m != u'A' && m != u'P') return std::nullopt;
            ++p;
            if (p < e && p->toUpper() == u'M') ++p;
            // With a marker the hour must be 1 to 12, so 13:00 PM is refused; then 12 AM becomes 0
            // and 12 PM stays 12.
            if (hour < 1 || hour > 12) return std::nullopt;
            hour = hour % 12 + (m == u'P' ? 12 : 0);
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    skipBlanks();
    // Anything left over refuses the whole literal.
    if (p != e) return std::nullopt;
    return serialFromParts(year, month, day, hour, minute, second);
}

} // namespace detail

} // namespace qf::jet
