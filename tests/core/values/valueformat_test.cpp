// Tests of the display formatter: named formats, date and number pattern elements, sections,
// rounding, the general forms, formatting by field type and the date sort keys.
#include "core/fieldtype.h"
#include "core/values/dateserial.h"
#include "core/values/formatpattern.h"
#include "core/values/indexvalue.h"
#include "core/values/valueformat.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace qf;

namespace {

// Checks the display formatter with tables: a row holds a value, a format and the exact text
// expected, and a loop runs the rows so that one wrong row does not hide the next. Numbers, dates,
// Booleans and missing values go straight to their own functions, or through FormatIndexValue,
// where the field type decides how the value is read before it is shown. Dates mostly travel as
// day numbers, counted from 30 December 1899 with the time as the fraction. The last tests compare
// compiled formats with the general call and turn cell texts into sort keys and back.
struct NumberCase {
    double value;
    const char* format;
    const char* shown;
};

// Texts are compared as std::string, by content, so a failure prints both in readable form. The
// check is an EXPECT, so the remaining rows still run, and the message names the value and format
// because the row has no other label.
void ExpectNumbers(const std::vector<NumberCase>& cases)
{
    for (const NumberCase& c : cases)
        EXPECT_EQ(FormatNumber(c.value, QString::fromUtf8(c.format)).toStdString(), c.shown) << c.value << " in " << c.format;
}

TEST(ValueFormat, NamedNumberFormats)
{
    // Names match in any letter case, as the "currency" row shows. Currency puts a negative amount
    // in parentheses, while Fixed and Standard keep the minus sign. Percent multiplies by 100
    // before it rounds, so 0.125 becomes 12.50%. The three Boolean names test for zero only: -3.5
    // is On.
    ExpectNumbers({
        {1234.5, "General Number", "1234.5"},
        {-1234.5, "General Number", "-1234.5"},
        {1234.5, "Currency", "$1,234.50"},
        {-1234.5, "Currency", "($1,234.50)"},
        {0, "Currency", "$0.00"},
        {1234567.891, "currency", "$1,234,567.89"},
        {1234.5, "Fixed", "1234.50"},
        {-1234.5, "Fixed", "-1234.50"},
        {0.5, "Fixed", "0.50"},
        {1234567.891, "Standard", "1,234,567.89"},
        {-999.5, "Standard", "-999.50"},
        {0.125, "Percent", "12.50%"},
        {-0.5, "Percent", "-50.00%"},
        {1234.5, "Scientific", "1.23E+03"},
        {0.000123, "Scientific", "1.23E-04"},
        {-1234.5, "Scientific", "-1.23E+03"},
        {0, "Scientific", "0.00E+00"},
        {1, "Yes/No", "Yes"},
        {0, "Yes/No", "No"},
        {-3.5, "On/Off", "On"},
        {0, "True/False", "False"},
    });
}

TEST(ValueFormat, RoundsHalfAwayFromZero)
{
    // Rounding must work on the decimal digits and not on the binary value, or 1.005 would give
    // 1.00. A carry can also change the shape of the text: 9.996 in Scientific rounds to 10.00,
    // which has to be written again as 1.00E+01, and 99999.5 gains a digit and with it another
    // place in the grouping. With "#" a result of zero leaves no digit at all, so 0.4 shows as an
    // empty text.
    ExpectNumbers({
        {2.675, "0.00", "2.68"}, // the double lies just below 2.675
        {1.005, "0.00", "1.01"},
        {0.125, "0.00", "0.13"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "#", "1"},
        {0.4, "#", ""},
        {1234.565, "Currency", "$1,234.57"},
        {-1234.565, "Currency", "($1,234.57)"},
        {0.999, "0.00", "1.00"},
        {9.996, "Scientific", "1.00E+01"},
        {99999.5, "#,##0", "100,000"},
        {0.006, "0.00", "0.01"},
        {0.004, "0.00", "0.00"},
        {-0.001, "0.00", "0.00"}, // no minus sign before a shown zero
    });
}

TEST(ValueFormat, NumberPatternElements)
{
    // Commas that follow the last digit place before the point divide by a thousand each: 1234567
    // in "#,##0," is 1234.567 and shows 1,235, and two of them give 1.2 with one decimal. A "#"
    // drops its digit but not the point, hence "1." for 1. Three places before an exponent keep it
    // a multiple of three, so 12345 is 12.3E+3. "E-" writes a sign only for negative exponents,
    // "E+" for both. A quoted or escaped character is plain text, so the quoted "#" takes no
    // digit.
    ExpectNumbers({
        {5, "000", "005"},
        {1234.5, "#,##0.00", "1,234.50"},
        {0.5, "#.##", ".5"},
        {0.5, "0.##", "0.5"},
        {1, "#.##", "1."},
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {1.5, ".00", "1.50"},
        {1234567, "#,##0,", "1,235"},
        {1234567, "0,,", "1"},
        {1234567, "#,##0,,.0", "1.2"},
        {5551234567.0, "(###) ###-####", "(555) 123-4567"},
        {12.5, "0.00 \\k\\g", "12.50 kg"},
        {12.5, "0.00 \"kg\"", "12.50 kg"},
        {12.5, "\"#\"0", "#13"},
        {12345, "##0.0E+0", "12.3E+3"},
        {0.0005, "0.00E-00", "5.00E-04"},
        {5000, "0.00E-00", "5.00E03"},
        {5000, "0.0e+0", "5.0e+3"},
        {1234, "$#,##0", "$1,234"},
        {-1234, "$#,##0", "-$1,234"},
        {1e20, "0", "100000000000000000000"},
        {1234567.5, "#,##0", "1,234,568"},
        {0.5, "0%", "50%"},
        {-7, "+0;-0", "-7"},
    });
}

TEST(ValueFormat, SectionsForNegativeZeroAndNull)
{
    // The four sections serve positive, negative, zero and Null values in that order. The
    // backslashes keep the letters of Zero and None as plain text instead of pattern elements.
    const QString four = QStringLiteral("0.00;(0.00);\\Z\\e\\r\\o;\\N\\o\\n\\e");
    EXPECT_EQ(FormatNumber(5, four), QStringLiteral("5.00"));
    EXPECT_EQ(FormatNumber(-5, four), QStringLiteral("(5.00)"));
    EXPECT_EQ(FormatNumber(0, four), QStringLiteral("Zero"));
    EXPECT_EQ(FormatNull(four), QStringLiteral("None"));
    // A QVariant without a value must reach the fourth section through the field type route too,
    // and not be read as the number 0, which would show Zero.
    EXPECT_EQ(FormatIndexValue(ftDoubleNumber, QVariant(), four), QStringLiteral("None"));
    // Two sections: the second shows negatives without a sign of its own; zero takes the first.
    EXPECT_EQ(FormatNumber(-5, QStringLiteral("0;0\\-")), QStringLiteral("5-"));
    EXPECT_EQ(FormatNumber(0, QStringLiteral("0;0\\-")), QStringLiteral("0"));
    // An empty negative section falls back to the positive one, with the sign.
    EXPECT_EQ(FormatNumber(-5, QStringLiteral("0.00;;\\Z")), QStringLiteral("-5.00"));
    // The third section still counts when the second is empty: only the negative case falls back,
    // so the empty section must keep its place in the list and not be dropped.
    EXPECT_EQ(FormatNumber(0, QStringLiteral("0.00;;\\Z")), QStringLiteral("Z"));
    // Without a null section a missing value shows as nothing.
    EXPECT_EQ(FormatNull(QStringLiteral("Currency")), QString());
    // A semicolon inside quotes separates nothing.
    EXPECT_EQ(FormatNumber(-5, QStringLiteral("0\";\"0")), QStringLiteral("-0;5"));
}

TEST(ValueFormat, GeneralNumber)
{
    // The general form keeps at most 15 significant digits, which hides the binary error of 0.1 +
    // 0.2. Whole numbers stay plain up to 15 digits and 1e15 turns to an exponent; on the small
    // side 0.0001 is still plain and 0.00001 is not. The exponent has a sign and at least two
    // digits. Negative zero shows without its sign.
    const std::pair<double, const char*> cases[] = {
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {-1.5e20, "-1.5E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-2.5e-7, "-2.5E-07"},
        {0, "0"},
        {-0.0, "0"},
        {1234, "1234"},
        {-42, "-42"},
        {-999999999999999.0, "-999999999999999"},
        {12345.67, "12345.67"},
        {-0.00123, "-0.00123"},
        {1e100, "1E+100"},
        {-1.25e-300, "-1.25E-300"},
    };
    for (const auto& [value, shown] : cases) {
        EXPECT_EQ(GeneralNumberText(value).toStdString(), shown);
        // An empty format has to give the very text of GeneralNumberText, so both entry points are
        // held to one table.
        EXPECT_EQ(FormatNumber(value, QString()).toStdString(), shown);
    }
}

// Builds the day number of a calendar moment. UTC has no daylight saving gaps, so each wall-clock
// time exists and the result is the same on every machine. Without a time the result is a whole
// number; six hours in the morning add 0.25.
double At(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return DateSerial(QDateTime(QDate(y, m, d), QTime(h, n, s), Qt::UTC));
}

// Holds no moment of its own: the test that uses these rows shows one fixed moment in each of the
// formats.
struct DateCase {
    const char* format;
    const char* shown;
};

TEST(ValueFormat, NamedDateFormats)
{
    // An hour above 12 separates the two clocks: 13:02 stays 13:02 in Short Time and becomes 1 PM
    // elsewhere. The one-digit parts show which formats pad with zeros: Medium Time writes 01:02
    // PM, Long Time 1:02:03 PM.
    const double afternoon = At(1999, 3, 1, 13, 2, 3); // a Monday
    const DateCase cases[] = {
        {"General Date", "3/1/1999 1:02:03 PM"},
        {"Long Date", "Monday, March 1, 1999"},
        {"Medium Date", "01-Mar-99"},
        {"Short Date", "3/1/1999"},
        {"Long Time", "1:02:03 PM"},
        {"Medium Time", "01:02 PM"},
        {"Short Time", "13:02"},
        {"short date", "3/1/1999"},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(FormatDate(afternoon, QString::fromUtf8(c.format)).toStdString(), c.shown) << c.format;
    // General Date: the date alone at midnight, the time alone on day 0.
    EXPECT_EQ(FormatDate(At(1999, 3, 1), QStringLiteral("General Date")), QStringLiteral("3/1/1999"));
    EXPECT_EQ(FormatDate(0.5, QStringLiteral("General Date")), QStringLiteral("12:00:00 PM"));
    // Day number 0.0 meets both rules at once, being midnight and day 0. The time wins, because
    // leaving out both parts would show nothing for a value that is not Null.
    EXPECT_EQ(FormatDate(0.0, QStringLiteral("General Date")), QStringLiteral("12:00:00 AM"));
}

TEST(ValueFormat, DatePatternElements)
{
    // One-digit day, month, hour, minute and second make the padded and unpadded elements differ.
    // Day and weekday differ too, 2 against 1, so "d" and "w" cannot be mixed up unnoticed.
    const double sunday = At(2005, 1, 2, 15, 4, 5); // a Sunday in the second week of 2005
    // 2004 began on a Thursday and is a leap year: 28 December is its 363rd day, a Tuesday in the
    // 53rd week, which runs from Sunday 26 December to Saturday 1 January 2005.
    const double december = At(2004, 12, 28, 9, 30, 45);
    // The week number starts again on 1 January even in the middle of a week. "ww" is therefore 53
    // for 28 December and 1 for this day, though both lie in the same Sunday to Saturday week.
    const double newYear = At(2005, 1, 1); // that week's Saturday, the first week of 2005
    struct Case {
        double when;
        const char* format;
        const char* shown;
    };
    // An "m" is the month unless it follows an hour, so "mm/dd/yyyy h:mm" uses it in both senses.
    // An AM/PM or A/P mark changes the hour to the twelve-hour clock even though it stands after
    // it, so the whole pattern must be known before the hour is written. The mark keeps the letter
    // case of the pattern: "a/p" gives "p". "y" alone is the day of the year, 363 for 28 December
    // 2004. Five "d", six "d" and five "t" stand for the short date, long date and long time.
    const Case cases[] = {
        {sunday, "d", "2"},
        {sunday, "dd", "02"},
        {sunday, "ddd", "Sun"},
        {sunday, "dddd", "Sunday"},
        {sunday, "m", "1"},
        {sunday, "mm", "01"},
        {sunday, "mmm", "Jan"},
        {sunday, "mmmm", "January"},
        {sunday, "yy", "05"},
        {sunday, "yyyy", "2005"},
        {sunday, "h", "15"},
        {sunday, "hh", "15"},
        {sunday, "n", "4"},
        {sunday, "nn", "04"},
        {sunday, "s", "5"},
        {sunday, "ss", "05"},
        {sunday, "w", "1"},
        {sunday, "ww", "2"},
        {sunday, "q", "1"},
        {sunday, "y", "2"},
        {sunday, "h:mm", "15:04"}, // m right after h is the minute
        {sunday, "hh:mm:ss", "15:04:05"},
        {sunday, "mm/dd/yyyy h:mm", "01/02/2005 15:04"},
        {sunday, "hh:nn AM/PM", "03:04 PM"},
        {sunday, "h am/pm", "3 pm"},
        {sunday, "h A/P", "3 P"},
        {sunday, "h:nn a/p", "3:04 p"},
        {sunday, "dd-mm-yyyy", "02-01-2005"},
        {sunday, "dd.mm.yyyy", "02.01.2005"},
        {sunday, "mmmm d, yyyy", "January 2, 2005"},
        {sunday, "MM/DD/YYYY", "01/02/2005"},
        {sunday, "HH:NN:SS", "15:04:05"},
        {sunday, "\\D\\a\\y d", "Day 2"},
        {sunday, "\"Day\" d \"of\" mmmm", "Day 2 of January"},
        {sunday, "ddddd", "1/2/2005"},
        {sunday, "dddddd", "Sunday, January 2, 2005"},
        {sunday, "ttttt", "3:04:05 PM"},
        {sunday, "c", "1/2/2005 3:04:05 PM"},
        {sunday, "yyyymmdd", "20050102"},
        {december, "d", "28"},
        {december, "dd", "28"},
        {december, "ddd", "Tue"},
        {december, "dddd", "Tuesday"},
        {december, "m", "12"},
        {december, "mm", "12"},
        {december, "mmm", "Dec"},
        {december, "mmmm", "December"},
        {december, "yy", "04"},
        {december, "yyyy", "2004"},
        {december, "h", "9"},
        {december, "hh", "09"},
        {december, "n", "30"},
        {december, "nn", "30"},
        {december, "s", "45"},
        {december, "ss", "45"},
        {december, "w", "3"},
        {december, "ww", "53"},
        {december, "q", "4"},
        {december, "y", "363"},
        {december, "h:mm", "9:30"},
        {december, "hh:nn AM/PM", "09:30 AM"},
        {december, "h am/pm", "9 am"},
        {december, "h A/P", "9 A"},
        {december, "mm/dd/yyyy h:mm", "12/28/2004 9:30"},
        {december, "ddddd", "12/28/2004"},
        {december, "dddddd", "Tuesday, December 28, 2004"},
        {december, "ttttt", "9:30:45 AM"},
        {december, "c", "12/28/2004 9:30:45 AM"},
        {december, "yyyymmdd", "20041228"},
        {newYear, "ddd", "Sat"},
        {newYear, "w", "7"},
        {newYear, "ww", "1"},
        {newYear, "q", "1"},
        {newYear, "y", "1"},
        {newYear, "yyyy", "2005"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDate(c.when, QString::fromUtf8(c.format)).toStdString(), c.shown) << c.format << " on " << c.when;
}

TEST(ValueFormat, MidnightNoonAndTheTwelveHourClock)
{
    // Hours 0 and 12 both show as 12 on the twelve-hour clock, so a plain remainder of the
    // division by 12 would fail at these two rows. Hours 11 and 13 check the change of the mark on
    // either side of noon.
    struct ClockCase {
        int hour;
        const char* twelve;
        const char* twentyFour;
    };
    const ClockCase cases[] = {
        {0, "12:00 AM", "00:00"}, {11, "11:00 AM", "11:00"}, {12, "12:00 PM", "12:00"},
        {13, "1:00 PM", "13:00"}, {23, "11:00 PM", "23:00"},
    };
    for (const ClockCase& c : cases) {
        // An hour such as 11/24 of a day has no exact binary form. Rounding to the second is what
        // keeps 11:00 from showing as 10:59.
        const double when = At(2001, 6, 15, c.hour);
        EXPECT_EQ(FormatDate(when, QStringLiteral("h:nn AM/PM")).toStdString(), c.twelve);
        EXPECT_EQ(FormatDate(when, QStringLiteral("hh:nn")).toStdString(), c.twentyFour);
    }
    // The shown time is rounded to the second: 23:59:59.6 is midnight of the next day.
    EXPECT_EQ(FormatDate(At(2001, 6, 15) + 86399.6 / 86400.0, QStringLiteral("m/d/yyyy hh:nn:ss")),
              QStringLiteral("6/16/2001 00:00:00"));
}

TEST(ValueFormat, DatesBefore1900)
{
    EXPECT_EQ(FormatDate(QDate(1001, 1, 1), QStringLiteral("mm/dd/yyyy")), QStringLiteral("01/01/1001"));
    EXPECT_EQ(FormatDate(QDate(1776, 7, 4), QStringLiteral("dddd, mmmm d, yyyy")), QStringLiteral("Thursday, July 4, 1776"));
    // The fraction counts forward from midnight although the number is negative: day -1 is 29
    // December and 0.25 is six hours into it. Taking the number as a point on a straight line
    // would give 18:00 on 28 December.
    EXPECT_EQ(FormatDate(-1.25, QStringLiteral("General Date")), QStringLiteral("12/29/1899 6:00:00 AM"));
    EXPECT_EQ(FormatDate(QDate(1899, 12, 29), QStringLiteral("yy")), QStringLiteral("99"));
    // "yyyy" does not fill up with zeros: the year 100 keeps three digits. This date is also the
    // lowest day of the range, number -657434.
    EXPECT_EQ(FormatDate(QDate(100, 1, 1), QStringLiteral("m/d/yyyy")), QStringLiteral("1/1/100"));
    // Outside the classic range a day number is shown as the number it is.
    EXPECT_EQ(FormatDate(3e6, QStringLiteral("mm/dd/yyyy")), QStringLiteral("3000000"));
}

TEST(ValueFormat, KindsCrossAsTheClassicFunctionDoes)
{
    // The kind of the format decides, not the type of the value. A number in a date pattern is
    // taken as a day number, and a date in a number pattern shows its day number, with 18:00 as
    // .75.
    EXPECT_EQ(FormatNumber(36161, QStringLiteral("mm/dd/yyyy")), QStringLiteral("01/01/1999"));
    EXPECT_EQ(FormatDate(QDate(1999, 1, 1), QStringLiteral("General Number")), QStringLiteral("36161"));
    EXPECT_EQ(FormatDate(QDateTime(QDate(1999, 1, 1), QTime(18, 0), Qt::UTC), QStringLiteral("0.00")),
              QStringLiteral("36161.75"));
    // True counts as -1 when a number format shows it. That is why Currency puts it in
    // parentheses, as a negative amount.
    EXPECT_EQ(FormatBoolean(true, QStringLiteral("0")), QStringLiteral("-1"));
    EXPECT_EQ(FormatBoolean(true, QStringLiteral("Currency")), QStringLiteral("($1.00)"));
    EXPECT_EQ(FormatBoolean(false, QStringLiteral("Yes/No")), QStringLiteral("No"));
}

TEST(ValueFormat, EmptyFormatGivesTheGeneralForm)
{
    EXPECT_EQ(FormatNumber(1234.5, QString()), QStringLiteral("1234.5"));
    EXPECT_EQ(FormatDate(At(1999, 3, 1), QString()), QStringLiteral("3/1/1999"));
    EXPECT_EQ(FormatDate(At(1999, 3, 1, 9, 5), QString()), QStringLiteral("3/1/1999 9:05:00 AM"));
    EXPECT_EQ(FormatBoolean(true, QString()), QStringLiteral("True"));
    // A format of blanks only counts as empty, so it gives the general form and not two blanks.
    EXPECT_EQ(FormatBoolean(false, QStringLiteral("  ")), QStringLiteral("False"));
}

// The same value can show differently under another type, so the type is part of each row.
// QVariant lets a row hold a text, a number, a date or nothing.
struct FieldCase {
    int type;
    QVariant value;
    const char* format;
    const char* shown;
};

TEST(ValueFormat, FormatsIndexValuesByFieldType)
{
    // A text is first read by the field type and then shown again, so "(1,234.50)" in a currency
    // field becomes -1234.5 and then ($1,234.50). A text that cannot be read comes back unchanged,
    // such as "abc" in a date field. Text and memo fields leave the format aside and keep even
    // outer blanks, and ftNoField shows nothing. A date field also takes the digits "36220" as a
    // day number, which the plain date test refuses for such texts.
    const FieldCase cases[] = {
        {ftDate, QStringLiteral("1999-03-01"), "mm/dd/yyyy", "03/01/1999"},
        {ftDate, QStringLiteral("1/2/99"), "mm/dd/yyyy", "01/02/1999"},
        {ftDate, QStringLiteral("1/1/1001"), "mm/dd/yyyy", "01/01/1001"},
        {ftDate, QDateTime(), "mm/dd/yyyy", ""},
        {ftDate, QStringLiteral("3/1/1999 1:02:03 PM"), "mmm d, yyyy", "Mar 1, 1999"},
        {ftDate, QDate(1999, 3, 1), "mmmm yyyy", "March 1999"},
        {ftDate, QDateTime(QDate(1999, 3, 1), QTime(10, 0), Qt::UTC), "General Date", "3/1/1999 10:00:00 AM"},
        {ftDate, 36220.0, "mm/dd/yy", "03/01/99"},
        {ftDate, QStringLiteral("36220"), "mm/dd/yy", "03/01/99"},
        {ftDate, QStringLiteral("abc"), "mm/dd/yyyy", "abc"},
        {ftDate, QVariant(), "mm/dd/yyyy", ""},
        {ftDocCreationDate, QStringLiteral("01/02/1999 10:00"), "mm/dd/yyyy", "01/02/1999"},
        {ftCurrency, QStringLiteral("1234.5"), "Currency", "$1,234.50"},
        {ftCurrency, QStringLiteral("$1,234.50"), "Currency", "$1,234.50"},
        {ftCurrency, QStringLiteral("(1,234.50)"), "Currency", "($1,234.50)"},
        {ftCurrency, 1234.5, "", "1234.5"},
        {ftDoubleNumber, QStringLiteral("1234.5"), "Fixed", "1234.50"},
        {ftDoubleNumber, QStringLiteral("1,234.5"), "General Number", "1234.5"},
        {ftNumber, 12, "", "12"},
        {ftNumber, QStringLiteral("n/a"), "0.00", "n/a"},
        {ftBoolean, true, "Yes/No", "Yes"},
        {ftBoolean, QStringLiteral("True"), "On/Off", "On"},
        {ftBoolean, QStringLiteral("no"), "True/False", "False"},
        {ftBoolean, false, "", "False"},
        {ftBoolean, -1, "Yes/No", "Yes"},
        {ftText, QStringLiteral("  12 "), "Currency", "  12 "},
        {ftMemo, QStringLiteral("1999-03-01"), "mm/dd/yyyy", "1999-03-01"},
        {ftText, 1234.5, "", "1234.5"},
        {ftNoField, QStringLiteral("SMITH"), "", ""},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(FormatIndexValue(c.type, c.value, QString::fromUtf8(c.format)).toStdString(), c.shown)
            << "type " << c.type << " " << c.value.toString().toStdString() << " in " << c.format;
}

TEST(ValueFormat, FormatsDatabaseValues)
{
    EXPECT_EQ(FormatIndexValue(ftDate, jet::Value::date(36220.5), QStringLiteral("mm/dd/yyyy hh:nn")),
              QStringLiteral("03/01/1999 12:00"));
    EXPECT_EQ(FormatIndexValue(ftDate, jet::Value::date(-1.25), QStringLiteral("mm/dd/yyyy hh:nn")),
              QStringLiteral("12/29/1899 06:00"));
    EXPECT_EQ(FormatIndexValue(ftCurrency, jet::Value::currency(-1234.5), QStringLiteral("Currency")),
              QStringLiteral("($1,234.50)"));
    EXPECT_EQ(FormatIndexValue(ftBoolean, jet::Value::boolean(true), QStringLiteral("Yes/No")), QStringLiteral("Yes"));
    EXPECT_EQ(FormatIndexValue(ftNumber, jet::Value::integer(42), QString()), QStringLiteral("42"));
    EXPECT_EQ(FormatIndexValue(ftDate, jet::Value::text(QStringLiteral("12/31/1998")), QStringLiteral("yyyy-mm-dd")),
              QStringLiteral("1998-12-31"));
    // A default jet::Value is Null, so it shows as an empty text and not as day 0, 30 December
    // 1899.
    EXPECT_EQ(FormatIndexValue(ftDate, jet::Value(), QStringLiteral("mm/dd/yyyy")), QString());
}

TEST(ValueFormat, AFormatCompiledOnceShowsDatabaseValuesAsTheGeneralWayDoes)
{
    // Every kind the database layer gives, in every field type, in formats of each kind; the dates
    // include times that round to the next second or day, and a number that is no day.
    const jet::Value values[] = {
        jet::Value(),
        jet::Value::boolean(true),
        jet::Value::boolean(false),
        jet::Value::integer(0),
        jet::Value::integer(-42),
        jet::Value::integer(36220),
        jet::Value::integer(9999999999),
        jet::Value::number(2.675),
        jet::Value::number(-0.30000000000000004),
        jet::Value::number(1e20),
        jet::Value::currency(1234.5),
        jet::Value::date(36220.5),
        jet::Value::date(-1.25),
        jet::Value::date(36220.0 + 0.4999942129629),
        jet::Value::date(36220.999999999),
        jet::Value::date(kMaxDateSerial - 1e-9),
        jet::Value::date(0.75),
        jet::Value::date(1e9),
        jet::Value::text(QStringLiteral("12/31/1998")),
        jet::Value::text(QStringLiteral(" 1,000 ")),
    };
    const int types[] = {ftNoField, ftBoolean,         ftNumber, ftCurrency, ftDoubleNumber,
                         ftDate,    ftDocCreationDate, ftText,   ftMemo,     99};
    const char* formats[] = {"", "Currency", "Yes/No", "mm/dd/yyyy hh:nn:ss", "General Date", "#,##0.00;(#,##0.00);\\Z;\\N"};
    for (const int type : types)
        for (const char* format : formats) {
            // One compiled format serves all the values of its type and format pair, so anything
            // left over from one value would spoil the next.
            const IndexValueFormat compiled(type, QString::fromLatin1(format));
            // The right side passes through VariantFromJet, which the compiled way must match in
            // each detail. The hard rows are times close to a limit: 36220.4999942129629 lies
            // within a microsecond of 11:59:59.5, where rounding to milliseconds first and
            // rounding straight to seconds could give different seconds.
            for (const jet::Value& v : values)
                EXPECT_EQ(FormatIndexValue(compiled, v), FormatIndexValue(type, VariantFromJet(v), QString::fromLatin1(format)))
                    << "type " << type << " " << v.toString().toStdString() << " in " << format;
        }
    for (const jet::Value& v : values) EXPECT_EQ(GeneralText(v), GeneralText(VariantFromJet(v))) << v.toString().toStdString();
    // A QDateTime holds whole milliseconds, so the trip through it rounds. MillisecondSerial has
    // to give exactly the same double: 36220.999999999 is less than a tenth of a millisecond
    // before midnight and becomes the next day.
    for (const double serial : {36220.5, -1.25, 36220.999999999, -0.0000001, kMaxDateSerial - 1e-9, kMinDateSerial})
        EXPECT_EQ(MillisecondSerial(serial), DateSerial(DateTimeFromSerial(serial))) << serial;
}

TEST(ValueFormat, DateSortKeysOrderByCalendarDay)
{
    const QString f = QStringLiteral("mm/dd/yyyy");
    // The shown texts would sort wrongly as they are: "12/31/1998" comes after "03/02/1999" by its
    // first character. The key puts year, month and day in falling weight and fixed width, so
    // plain text order is date order.
    std::vector<QString> cells = {QStringLiteral("03/02/1999"), QString(), QStringLiteral("12/31/1998"),
                                  QStringLiteral("01/15/1999")};
    std::vector<QString> keys;
    for (const QString& cell : cells) keys.push_back(DateSortKey(cell, f));
    EXPECT_EQ(
        keys,
        (std::vector<QString>{QStringLiteral("19990302"), QString(), QStringLiteral("19981231"), QStringLiteral("19990115")}));
    // An empty cell has an empty key, which sorts before all the dates and turns back into an
    // empty cell.
    std::sort(keys.begin(), keys.end());
    std::vector<QString> shown;
    for (const QString& key : keys) shown.push_back(DateFromSortKey(key, f));
    EXPECT_EQ(shown,
              (std::vector<QString>{QString(), QStringLiteral("12/31/1998"), QStringLiteral("01/15/1999"),
                                    QStringLiteral("03/02/1999")}));
    // Cells are read in their own display format, so day-first and two-digit-year patterns keep their dates.
    EXPECT_EQ(DateSortKey(QStringLiteral("01/02/1999"), QStringLiteral("dd/mm/yyyy")), QStringLiteral("19990201"));
    EXPECT_EQ(DateSortKey(QStringLiteral("Mar 05"), QStringLiteral("mmm yy")), QStringLiteral("20050301"));
    EXPECT_EQ(DateSortKey(QStringLiteral("01/01/1001"), f), QStringLiteral("10010101"));
    // A cell that is no date gets the empty key, so it sorts together with the empty cells and its
    // text cannot be won back from the key.
    EXPECT_EQ(DateSortKey(QStringLiteral("SMITH"), f), QString());
    // A time that the format showed is not kept; a field without a format shows the general form.
    EXPECT_EQ(DateFromSortKey(QStringLiteral("19990302"), QStringLiteral("mm/dd/yyyy hh:nn")),
              QStringLiteral("03/02/1999 00:00"));
    EXPECT_EQ(DateFromSortKey(QStringLiteral("19990302"), QString()), QStringLiteral("3/2/1999"));
    // Keys are checked as dates on the way back: month 13 gives an empty text, not a date carried
    // into the next year.
    EXPECT_EQ(DateFromSortKey(QStringLiteral("19991302"), f), QString());
}

TEST(ValueFormat, CompilesEachFormatOnce)
{
    const QString f = QStringLiteral("mm/dd/yyyy");
    // The pointers are compared, not the contents: a second request for the same format must
    // return the object that the first one made.
    EXPECT_EQ(CompileFormat(f).get(), CompileFormat(QString(f)).get());
    EXPECT_EQ(CompileFormat(QStringLiteral("Yes/No"))->kind, FormatKind::Boolean);
    EXPECT_EQ(CompileFormat(QStringLiteral("#,##0"))->kind, FormatKind::Number);
    EXPECT_EQ(CompileFormat(f)->kind, FormatKind::Date);
}

} // namespace
