// The classic day number that carries dates (days since 12/30/1899, the time of day as the fraction),
// its conversions to and from QDate/QDateTime, its calendar parts and the en-US month and day names.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace qf {

// A day number's integer part counts days from 12/30/1899 (negative before it); the fraction is the
// time of day, taken by its size whatever the sign: -1.25 is 12/29/1899 06:00.
constexpr double kMinDateSerial = -657434.0; // 1/1/100
constexpr double kMaxDateSerial = 2958466.0; // exclusive: the day after 12/31/9999

bool IsValidDateSerial(double serial);

double DateSerial(const QDate& date); // 0 for an invalid date
double DateSerial(const QDate& date, int msecsOfDay);
double DateSerial(const QDateTime& dateTime); // its wall-clock date and time; the zone is ignored

// Invalid outside 1/1/100 to 12/31/9999. The time is rounded to the millisecond.
QDate DateFromSerial(double serial);
// The wall-clock date and time, in Qt::UTC so that no daylight-saving gap can shift it.
QDateTime DateTimeFromSerial(double serial);

// DateSerial(DateTimeFromSerial(serial)), the day number that a date carries once its time is
// rounded to the millisecond, found without making the QDateTime; 0 outside 1/1/100 to 12/31/9999.
double MillisecondSerial(double serial);

// The day number without its time of day.
double DatePartOfSerial(double serial);

// A day number split into its calendar parts, the time rounded to the whole second (as shown).
struct DateTimeParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    int weekday = 7; // Sunday 1 to Saturday 7
    int dayOfYear = 364;
    bool hasTime() const { return hour || minute || second; }
};
std::optional<DateTimeParts> SplitDateSerial(double serial);

// 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999; other years are kept.
int ExpandTwoDigitYear(int year);

// Sunday counts as the first day of the week, the week holding 1 January as week 1.
int WeekdayOfDate(const QDate& date); // 1 (Sunday) to 7
int WeekOfYear(const QDate& date);    // 1 to 54

// en-US names; month 1 to 12, weekday 1 (Sunday) to 7.
QString MonthName(int month);
QString MonthAbbreviation(int month);
QString DayName(int weekday);
QString DayAbbreviation(int weekday);
// The month or weekday a word names, in full or by its first three letters ("Sept" too), letter case
// ignored; 0 when it names none.
int MonthFromName(QStringView word);
int WeekdayFromName(QStringView word);

} // namespace qf
