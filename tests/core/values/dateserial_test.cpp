// Tests of the classic day number: its conversions to and from QDate/QDateTime, the rounding of its
// time, two-digit years, the week rules and the month and day names.
#include "core/values/dateserial.h"
#include <gtest/gtest.h>

using namespace qf;

namespace {

struct SerialCase {
    QDateTime when;
    double serial;
};

TEST(DateSerial, ConvertsBothWaysAroundTheEpoch)
{
    const SerialCase cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC), 0.0},
        {QDateTime(QDate(1899, 12, 31), QTime(0, 0), Qt::UTC), 1.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC), 2.0},
        {QDateTime(QDate(1999, 1, 1), QTime(0, 0), Qt::UTC), 36161.0},
        {QDateTime(QDate(1999, 3, 1), QTime(18, 0), Qt::UTC), 36220.75},
        {QDateTime(QDate(1899, 12, 30), QTime(12, 0), Qt::UTC), 0.5},
        // Before the epoch the day counts down while the time still counts up.
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC), -1.25},
        {QDateTime(QDate(1899, 12, 28), QTime(18, 0), Qt::UTC), -2.75},
        {QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC), -657434.0},
        {QDateTime(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC), 2958465.0},
    };
    for (const SerialCase& c : cases) {
        SCOPED_TRACE(c.when.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(DateSerial(c.when), c.serial);
        EXPECT_EQ(DateTimeFromSerial(c.serial), c.when);
        EXPECT_EQ(DateFromSerial(c.serial), c.when.date());
    }
    // The zone of a QDateTime does not move its wall-clock date.
    EXPECT_DOUBLE_EQ(DateSerial(QDateTime(QDate(1999, 3, 1), QTime(18, 0), Qt::LocalTime)), 36220.75);
}

TEST(DateSerial, RefusesDaysOutsideTheClassicRange)
{
    EXPECT_FALSE(DateFromSerial(-657435.0).isValid());
    EXPECT_FALSE(DateTimeFromSerial(2958466.0).isValid());
    EXPECT_FALSE(SplitDateSerial(std::nan("")).has_value());
    EXPECT_TRUE(IsValidDateSerial(2958465.5));
}

TEST(DateSerial, SplitsRoundingTheTimeToTheSecondWithCarry)
{
    const auto almostMidnight = SplitDateSerial(36220.0 + 86399.6 / 86400.0);
    ASSERT_TRUE(almostMidnight);
    EXPECT_EQ(almostMidnight->month, 3);
    EXPECT_EQ(almostMidnight->day, 2);
    EXPECT_FALSE(almostMidnight->hasTime());
    // A negative day whose time rounds up to midnight moves forward in time, to the next day.
    const auto beforeEpoch = SplitDateSerial(-1.0 - 86399.7 / 86400.0);
    ASSERT_TRUE(beforeEpoch);
    EXPECT_EQ(QDate(beforeEpoch->year, beforeEpoch->month, beforeEpoch->day), QDate(1899, 12, 30));
    const auto noon = SplitDateSerial(-1.5);
    ASSERT_TRUE(noon);
    EXPECT_EQ(QDate(noon->year, noon->month, noon->day), QDate(1899, 12, 29));
    EXPECT_EQ(noon->hour, 12);
    EXPECT_EQ(noon->weekday, 6); // a Friday
}

TEST(DateSerial, ExpandsTwoDigitYearsAtTheClassicPivot)
{
    const std::pair<int, int> cases[] = {{0, 2000}, {5, 2005}, {29, 2029}, {30, 1930}, {99, 1999}, {1999, 1999}, {100, 100}};
    for (const auto& [typed, year] : cases) EXPECT_EQ(ExpandTwoDigitYear(typed), year) << typed;
}

TEST(DateSerial, CountsWeeksFromSundayAndTheWeekOfFirstJanuary)
{
    struct WeekCase {
        QDate date;
        int weekday;
        int week;
    };
    const WeekCase cases[] = {
        {QDate(2005, 1, 1), 7, 1},                                  // a Saturday: week 1 is one day long
        {QDate(2005, 1, 2), 1, 2},                                  // the first Sunday starts week 2
        {QDate(2005, 12, 31), 7, 53}, {QDate(2000, 12, 31), 1, 54}, // a leap year starting on Saturday reaches week 54
        {QDate(2006, 1, 1), 1, 1},                                  // a year starting on Sunday
        {QDate(2006, 1, 7), 7, 1},    {QDate(2006, 1, 8), 1, 2},
    };
    for (const WeekCase& c : cases) {
        EXPECT_EQ(WeekdayOfDate(c.date), c.weekday) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(WeekOfYear(c.date), c.week) << c.date.toString(Qt::ISODate).toStdString();
    }
}

TEST(DateSerial, ReadsMonthAndDayNames)
{
    EXPECT_EQ(MonthFromName(u"march"), 3);
    EXPECT_EQ(MonthFromName(u"DEC"), 12);
    EXPECT_EQ(MonthFromName(u"Sept"), 9);
    EXPECT_EQ(MonthFromName(u"Ma"), 0);
    EXPECT_EQ(MonthFromName(u"Marc"), 0);
    EXPECT_EQ(WeekdayFromName(u"sunday"), 1);
    EXPECT_EQ(WeekdayFromName(u"Sat"), 7);
    EXPECT_EQ(WeekdayFromName(u"Mar"), 0);
    EXPECT_EQ(MonthName(2), QStringLiteral("February"));
    EXPECT_EQ(DayAbbreviation(4), QStringLiteral("Wed"));
}

} // namespace
