// The classic day number that carries dates (days since 12/30/1899, the time of day as the fraction),
// its conversions to and from QDate/QDateTime, its calendar parts and the en-US month and day names.
#include "core/values/dateserial.h"
#include <QTime>
#include <array>
#include <cmath>

namespace qf {

namespace {

constexpr qint64 kMsecsPerDay = 86400000;

qint64 EpochJulianDay()
{
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    return epoch;
}

// The calendar day and the time of day of a serial, the time rounded to `unitMs`; a time that
// rounds up to a whole day moves to the start of the next calendar day.
bool SplitSerial(double serial, qint64 unitMs, qint64& day, qint64& msecs)
{
    if (!IsValidDateSerial(serial)) return false;
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    day = static_cast<qint64>(whole);
    msecs = std::llround(fraction * kMsecsPerDay / unitMs) * unitMs;
    if (msecs >= kMsecsPerDay) {
        msecs -= kMsecsPerDay;
        ++day;
    }
    return true;
}

const std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
const std::array<const char*, 7> kDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// A word names an entry when it is the entry in full or its first three letters; "Sept" is the one
// longer abbreviation in common use.
template <size_t N>
int FindName(QStringView word, const std::array<const char*, N>& names)
{
    if (word.size() < 3) return 0;
    for (size_t i = 0; i < N; ++i) {
        const QString name = QString::fromLatin1(names[i]);
        if (word.compare(name, Qt::CaseInsensitive) == 0 || word.compare(name.left(3), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    if (N == 12 && word.compare(u"Sept", Qt::CaseInsensitive) == 0) return 9;
    return 0;
}

} // namespace

bool IsValidDateSerial(double serial) { return std::isfinite(serial) && serial >= kMinDateSerial && serial < kMaxDateSerial; }

double DateSerial(const QDate& date) { return date.isValid() ? double(date.toJulianDay() - EpochJulianDay()) : 0.0; }

double DateSerial(const QDate& date, int msecsOfDay)
{
    const double day = DateSerial(date);
    const double fraction = double(msecsOfDay) / kMsecsPerDay;
    return day < 0 ? day - fraction : day + fraction;
}

double DateSerial(const QDateTime& dateTime)
{
    if (!dateTime.isValid()) return 0.0;
    return DateSerial(dateTime.date(), dateTime.time().msecsSinceStartOfDay());
}

QDate DateFromSerial(double serial)
{
    qint64 day = 0, msecs = 0;
    if (!SplitSerial(serial, 1, day, msecs)) return {};
    return QDate::fromJulianDay(EpochJulianDay() + day);
}

QDateTime DateTimeFromSerial(double serial)
{
    qint64 day = 0, msecs = 0;
    if (!SplitSerial(serial, 1, day, msecs)) return {};
    return QDateTime(QDate::fromJulianDay(EpochJulianDay() + day), QTime::fromMSecsSinceStartOfDay(int(msecs)), Qt::UTC);
}

double MillisecondSerial(double serial)
{
    qint64 day = 0, msecs = 0;
    if (!SplitSerial(serial, 1, day, msecs)) return 0.0;
    // As DateSerial(QDate, int) writes the calendar day and the time again.
    const double whole = double(day);
    const double fraction = double(msecs) / kMsecsPerDay;
    return whole < 0 ? whole - fraction : whole + fraction;
}

double DatePartOfSerial(double serial) { return std::trunc(serial); }

std::optional<DateTimeParts> SplitDateSerial(double serial)
{
    qint64 day = 0, msecs = 0;
    if (!SplitSerial(serial, 1000, day, msecs)) return std::nullopt;
    const QDate date = QDate::fromJulianDay(EpochJulianDay() + day);
    DateTimeParts parts;
    date.getDate(&parts.year, &parts.month, &parts.day); // the calendar worked out once
    if (parts.year > 9999) return std::nullopt;
    const qint64 seconds = msecs / 1000;
    parts.hour = int(seconds / 3600);
    parts.minute = int(seconds / 60 % 60);
    parts.second = int(seconds % 60);
    parts.weekday = WeekdayOfDate(date);
    parts.dayOfYear = int(date.toJulianDay() - QDate(parts.year, 1, 1).toJulianDay()) + 1;
    return parts;
}

int ExpandTwoDigitYear(int year)
{
    if (year >= 0 && year <= 29) return 2000 + year;
    if (year >= 30 && year <= 99) return 1900 + year;
    return year;
}

int WeekdayOfDate(const QDate& date)
{
    return date.dayOfWeek() % 7 + 1; // Qt counts Monday 1 to Sunday 7
}

int WeekOfYear(const QDate& date)
{
    const int firstWeekday = WeekdayOfDate(QDate(date.year(), 1, 1));
    return (date.dayOfYear() - 1 + firstWeekday - 1) / 7 + 1;
}

QString MonthName(int month) { return month >= 1 && month <= 12 ? QString::fromLatin1(kMonthNames[month - 1]) : QString(); }

QString MonthAbbreviation(int month) { return MonthName(month).left(3); }

QString DayName(int weekday) { return weekday >= 1 && weekday <= 7 ? QString::fromLatin1(kDayNames[weekday - 1]) : QString(); }

QString DayAbbreviation(int weekday) { return DayName(weekday).left(3); }

int MonthFromName(QStringView word) { return FindName(word, kMonthNames); }

int WeekdayFromName(QStringView word) { return FindName(word, kDayNames); }

} // namespace qf
