// Tests of reading texts by field type: the numeric and date tests, Booleans, shown text read back
// in its display format, and the value stored for a shown and edited text (the keep-the-day rule).
#include "core/fieldtype.h"
#include "core/values/dateparse.h"
#include "core/values/dateserial.h"
#include "core/values/formatpattern.h"
#include "core/values/indexvalue.h"
#include "core/values/valueformat.h"
#include "core/values/valueparse.h"
#include <gtest/gtest.h>

using namespace qf;

namespace {

// Checks the way back from text to value, the reverse of the formatter. TextToNumber,
// TextToBoolean and TextToDate read a text, with a display format where one is given, and return
// an empty optional when it cannot be read. ValueToStore adds the field type and the original
// value, so that parts the format does not show survive an edit, and IndexValueToStore gives the
// same result as a jet::Value. The round-trip tests feed the formatter's own output to the
// readers, so a change to either side can fail here.
TEST(ValueParse, ReadsNumbersAsTheFormatterWritesThem)
{
    // A sign may come before or after the digits, on either side of the dollar sign, or as
    // parentheses. A percent sign divides by 100, so "12.50%" is 0.125. Leading zeros do not
    // change the base: "007" is 7.
    const std::pair<const char*, double> cases[] = {
        {"$1,234.50", 1234.5},
        {"(1,234.50)", -1234.5},
        {"($1,234.50)", -1234.5},
        {"-5", -5},
        {"5-", -5},
        {"+5", 5},
        {" 12.5 ", 12.5},
        {".5", 0.5},
        {"5.", 5},
        {"1E3", 1000},
        {"1.23E+03", 1230},
        {"2.5e-2", 0.025},
        {"12.50%", 0.125},
        {"-$5", -5},
        {"$-5", -5},
        {"1,234", 1234},
        {"1,234,567.89", 1234567.89},
        {"0", 0},
        {"007", 7},
    };
    for (const auto& [text, value] : cases) {
        const auto read = TextToNumber(QString::fromUtf8(text));
        // The ASSERT must come before the value is taken, since reading an empty optional is
        // undefined. It also ends the test at the first text that is not read.
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_DOUBLE_EQ(*read, value) << text;
        EXPECT_TRUE(IsNumericText(QString::fromUtf8(text))) << text;
    }
}

TEST(ValueParse, RefusesTextsThatAreNoNumbers)
{
    // A text must be a number as a whole: "12abc" is not read as 12. Parentheses have to be closed
    // and exclude a second sign, a comma needs digits on both sides, and an exponent needs digits
    // of its own. "1e400" is well formed but exceeds the range of a double, so it is refused and
    // not read as infinity.
    for (const char* text : {"", "  ", "abc", "$", "1.2.3", "12abc", "(5", "(-5)", "--5", "1e", "1,", ",1", "True", "5 5", "-",
                             "1/2/1999", "%", "5-5", "1e400"})
        EXPECT_FALSE(IsNumericText(QString::fromUtf8(text))) << text;
}

TEST(ValueParse, ReadsShownNumbersInTheirFormat)
{
    struct Case {
        const char* text;
        const char* format;
        double value;
    };
    // The format says what the text leaves out. "1,235" in "#,##0," is multiplied by 1000 again,
    // giving 1235000; digits lost in rounding do not return. Literal text such as kg is matched in
    // any letter case and may be missing. A section made only of literals, such as Zero, stands
    // for the value of that section.
    const Case cases[] = {
        {"$1,234.50", "Currency", 1234.5}, {"($1,234.50)", "Currency", -1234.5},    {"12.50%", "Percent", 0.125},
        {"1,235", "#,##0,", 1235000},      {"12.50 kg", "0.00 \\k\\g", 12.5},       {"-12.50 KG", "0.00 \\k\\g", -12.5},
        {"(5.00)", "0.00;(0.00)", -5},     {"Zero", "0.00;(0.00);\\Z\\e\\r\\o", 0}, {"1.23E+03", "Scientific", 1230},
        {"17", "0.00 \\k\\g", 17}, // typed without the unit
    };
    for (const Case& c : cases) {
        const auto read = TextToNumber(QString::fromUtf8(c.text), QString::fromUtf8(c.format));
        ASSERT_TRUE(read.has_value()) << c.text << " in " << c.format;
        EXPECT_DOUBLE_EQ(*read, c.value) << c.text << " in " << c.format;
    }
    // The unit alone has no digits, so it is refused and not read as 0.
    EXPECT_FALSE(TextToNumber(QStringLiteral("kg"), QStringLiteral("0.00 \\k\\g")).has_value());
}

TEST(ValueParse, ReadsBooleans)
{
    const std::pair<const char*, bool> words[] = {{"True", true},   {"yes", true}, {"ON", true},   {"-1", true},
                                                  {"False", false}, {"No", false}, {"off", false}, {"0", false}};
    for (const auto& [text, value] : words) EXPECT_EQ(TextToBoolean(QString::fromUtf8(text)), std::optional<bool>(value)) << text;
    EXPECT_FALSE(TextToBoolean(QStringLiteral("maybe")).has_value());
    // An empty text is no answer, which differs from false. BooleanFromFirstChar below has no such
    // third result.
    EXPECT_FALSE(TextToBoolean(QString()).has_value());
    // The editors' first-character rule.
    for (const char* text : {"yes", "y", "true", "1", "t", " T "})
        EXPECT_TRUE(BooleanFromFirstChar(QString::fromUtf8(text))) << text;
    // Anything that does not start like a yes is false here, the empty text and "x" included, so
    // this rule cannot report bad input.
    for (const char* text : {"no", "0", "x", "", "  ", "false"})
        EXPECT_FALSE(BooleanFromFirstChar(QString::fromUtf8(text))) << text;
}

struct DateCase {
    const char* text;
    QDateTime when;
};

// The moments are in UTC like those of DateTimeFromSerial. QDateTime compares instants, so local
// times would only match on a machine whose zone is UTC.
QDateTime On(int y, int m, int d, int h = 0, int n = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, n, s), Qt::UTC); }

TEST(ValueParse, ReadsDatesInTheGeneralForms)
{
    // With digits alone the month comes first, unless a leading year of four digits sets the order
    // to year, month, day. Two-digit years up to 29 belong to the 2000s and those from 30 to the
    // 1900s. A month with a year but no day means the first day of the month, and a time alone
    // falls on day 0, 30 December 1899.
    const DateCase cases[] = {
        {"01/02/1999", On(1999, 1, 2)},
        {"1/2/99", On(1999, 1, 2)},
        {"1-2-2029", On(2029, 1, 2)},
        {"1/2/29", On(2029, 1, 2)},
        {"1/2/30", On(1930, 1, 2)},
        {"1/2/00", On(2000, 1, 2)},
        {"1.2.1999", On(1999, 1, 2)},
        {"1999-01-02", On(1999, 1, 2)},
        {"1999/1/2", On(1999, 1, 2)},
        {"January 2, 1999", On(1999, 1, 2)},
        {"jan 2 1999", On(1999, 1, 2)},
        {"2 January 1999", On(1999, 1, 2)},
        {"02-Jan-99", On(1999, 1, 2)},
        {"Saturday, January 02, 1999", On(1999, 1, 2)},
        {"Sat 2 Jan 1999", On(1999, 1, 2)},
        {"March 1999", On(1999, 3, 1)},
        {"Mar-99", On(1999, 3, 1)},
        {"MAR 00", On(2000, 3, 1)},
        {"3/1999", On(1999, 3, 1)},
        {"13/1/1999", On(1999, 1, 13)}, // no month 13: the classic conversion reads day first
        {"2/29/2000", On(2000, 2, 29)},
        {"1/1/1001", On(1001, 1, 1)},
        {"1/2/1999 1:30 PM", On(1999, 1, 2, 13, 30)},
        {"1/2/1999 13:30:15", On(1999, 1, 2, 13, 30, 15)},
        {"1/2/1999 12:00 AM", On(1999, 1, 2, 0, 0)},
        {"1/2/1999 12:00 PM", On(1999, 1, 2, 12, 0)},
        {"1/2/1999 12:15:00am", On(1999, 1, 2, 0, 15)},
        {"1999-01-02 3 PM", On(1999, 1, 2, 15, 0)},
        {"1999-01-02T03:04:05", On(1999, 1, 2, 3, 4, 5)},
        {"Jan 2, 1999 3:04 p", On(1999, 1, 2, 15, 4)},
        {"12:30", On(1899, 12, 30, 12, 30)},
        {"6:00:00 AM", On(1899, 12, 30, 6, 0)},
    };
    for (const DateCase& c : cases) {
        const auto serial = TextToDate(QString::fromUtf8(c.text));
        ASSERT_TRUE(serial.has_value()) << c.text;
        EXPECT_EQ(DateTimeFromSerial(*serial), c.when) << c.text;
    }
}

TEST(ValueParse, RefusesTextsThatAreNoDates)
{
    // Swapping day and month is no way out when neither order fits, as in 13/13/1999. A single
    // number is no date, so "36161" is not taken for a day number, and a month name needs a day or
    // a year beside it. Parts may not appear twice: two times or two months refuse the text.
    // "13:00 PM" mixes the two clocks.
    for (const char* text : {"31/31/1999",
                             "2/30/1999",
                             "2/29/1999",
                             "13/13/1999",
                             "0/1/1999",
                             "abc",
                             "",
                             "1999",
                             "36161",
                             "1.5",
                             "March",
                             "1/2/1999 25:00",
                             "1:60",
                             "13:00 PM",
                             "1/2/1999 abc",
                             "1/2/1999 1:00 1:00",
                             "Mar 1 Apr",
                             "1/2/3/4",
                             "PM",
                             "1/2/99999",
                             "1/1/99 $"})
        EXPECT_FALSE(IsDateText(QString::fromUtf8(text))) << text;
}

TEST(ValueParse, DatesWithoutAYearFallInTheCurrentYear)
{
    // The expected year comes from the clock, as the reader has to take it from there when neither
    // the text nor an original value gives one.
    const int year = QDate::currentDate().year();
    EXPECT_EQ(DateFromSerial(*TextToDate(QStringLiteral("1/2"))), QDate(year, 1, 2));
    EXPECT_EQ(DateFromSerial(*TextToDate(QStringLiteral("Mar 12"))), QDate(year, 3, 12));
    EXPECT_EQ(DateFromSerial(*TextToDate(QStringLiteral("1 Mar"), QStringLiteral("d mmm"))), QDate(year, 3, 1));
}

TEST(ValueParse, ReadsShownDatesInTheirDisplayFormatFirst)
{
    struct Case {
        const char* text;
        const char* format;
        QDateTime when;
    };
    // Several texts have another meaning in the general forms, so these rows prove that the
    // pattern is tried first: "01/02/1999" is 1 February here and 2 January there, and "03 05" is
    // March 2005, not 5 March. Without separators the widths of the elements split the digits:
    // 20050102 gives 2005, 01 and 02.
    const Case cases[] = {
        {"25/12/1999", "dd/mm/yyyy", On(1999, 12, 25)},
        {"01/02/1999", "dd/mm/yyyy", On(1999, 2, 1)},
        {"1/2/99", "d/m/yy", On(1999, 2, 1)},
        {"Mar 05", "mmm yy", On(2005, 3, 1)},
        {"05-03-01", "yy-mm-dd", On(2005, 3, 1)},
        {"03 05", "mm yy", On(2005, 3, 1)},
        {"03 1999", "mm yyyy", On(1999, 3, 1)},
        {"20050102", "yyyymmdd", On(2005, 1, 2)},
        {"3/1/1999", "mm-dd-yyyy", On(1999, 3, 1)}, // other separators are read too
        {"01/02/1999", "mm/dd/yy", On(1999, 1, 2)}, // four digits typed where two are shown
        {"01:02 PM", "Medium Time", On(1899, 12, 30, 13, 2)},
        {"Day 2 of January 2005", "\"Day\" d \"of\" mmmm yyyy", On(2005, 1, 2)},
        // A text that does not follow the pattern is read in the general forms.
        {"January 2, 2005", "dd/mm/yyyy", On(2005, 1, 2)},
    };
    for (const Case& c : cases) {
        const auto serial = TextToDate(QString::fromUtf8(c.text), QString::fromUtf8(c.format));
        ASSERT_TRUE(serial.has_value()) << c.text << " in " << c.format;
        EXPECT_EQ(DateTimeFromSerial(*serial), c.when) << c.text << " in " << c.format;
    }
    EXPECT_FALSE(TextToDate(QStringLiteral("31/31/1999"), QStringLiteral("dd/mm/yyyy")).has_value());
    // The date test of a field with a format accepts what only that format writes.
    EXPECT_TRUE(IsDateText(QStringLiteral("20050102"), QStringLiteral("yyyymmdd")));
    EXPECT_FALSE(IsDateText(QStringLiteral("20050102")));
    // Having a pattern does not loosen the check of the date itself: the digits fit, but month 13
    // is refused.
    EXPECT_FALSE(IsDateText(QStringLiteral("20051302"), QStringLiteral("yyyymmdd")));
}

// Some of these formats drop the day, others the year, and the last is empty for the general form.
// Both tests that use the list depend on such gaps, as they check what fills them.
const char* const kDialogDateFormats[] = {
    "mmm d, yyyy", "mmm d, yy", "mm/dd/yyyy",   "mm/dd/yy",    "m/d/yyyy",    "m/d/yy",     "mmm yy",
    "mmm yyyy",    "mmmm yy",   "mmmm yyyy",    "dd-mmm-yyyy", "d mmm yyyy",  "d mmm yy",   "dd/mm/yyyy",
    "dd mmm yyyy", "d/m/yyyy",  "d/m/yy",       "d mmm",       "d mmmm",      "mm yyyy",    "mm yy",
    "yyyy-mm-dd",  "yy-mm-dd",  "General Date", "Long Date",   "Medium Date", "Short Date", "",
};

// The dates stay within 1930 to 2029, with its first and last day among them. Only in that window
// does a two-digit year read back as the year it came from.
TEST(ValueParse, EveryOfferedDateFormatReadsBackItsDate)
{
    // Day 5 could be a month and the year 2012 a day: each is read as the pattern placed it.
    for (const QDate& date : {QDate(2012, 11, 5), QDate(1999, 3, 15), QDate(2029, 12, 31), QDate(1930, 1, 1)}) {
        const double serial = DateSerial(date);
        for (const char* f : kDialogDateFormats) {
            const QString format = QString::fromUtf8(f);
            const QString shown = FormatDate(serial, format);
            // The original is passed along to supply what the pattern leaves out: "mmm yy" shows
            // Nov 12 for 5 November 2012, and the day 5 can only come from it.
            const auto back = TextToDate(shown, format, serial);
            ASSERT_TRUE(back.has_value()) << shown.toStdString() << " in " << f;
            EXPECT_EQ(DateFromSerial(*back), date) << shown.toStdString() << " in " << f;
            // Shown in upper case, as the index editors store it, it reads the same.
            EXPECT_EQ(TextToDate(shown.toUpper(), format, serial), back) << f;
            const auto compiled = CompileFormat(format);
            const bool complete = compiled->kind != FormatKind::Date ||
                (compiled->date.hasYear && compiled->date.hasMonth && compiled->date.hasDay);
            // Only a format that shows year, month and day can be read back without the original.
            // "mmm yy" alone would give the first of the month, so such patterns are left out
            // here.
            if (complete) {
                EXPECT_EQ(DateFromSerial(*TextToDate(shown, format)), date) << shown.toStdString() << " in " << f;
            }
        }
    }
}

TEST(ValueParse, EveryOfferedDateFormatKeepsAnUnchangedDate)
{
    // Outside the two-digit-year window, or with parts the pattern drops, only the original can say
    // which date an unchanged text stands for.
    const QDateTime original = On(1001, 1, 1);
    // The time of day tests a second kind of loss: date-only patterns do not show 10:30, yet the
    // stored value must still have it.
    const QDateTime withTime = On(1850, 7, 4, 10, 30);
    for (const char* f : kDialogDateFormats) {
        const QString format = QString::fromUtf8(f);
        for (const QDateTime& when : {original, withTime}) {
            const QString shown = FormatDate(when, format).toUpper();
            // The year 1001 shows as 01 in a "yy" pattern and would be read as 2001. The unchanged
            // text must therefore lead back to the original, even though its letters are now upper
            // case.
            const auto stored = ValueToStore(ftDate, shown, format, when);
            ASSERT_TRUE(stored.has_value()) << shown.toStdString() << " in " << f;
            EXPECT_EQ(stored->toDateTime(), when) << shown.toStdString() << " in " << f;
        }
    }
}

TEST(ValueParse, RoundTripsShownNumbers)
{
    const double values[] = {1234.5, -1234.5, 0, 0.25, -0.07, 1234567.25};
    // The list covers each way of writing a sign or a zero: minus signs, parentheses, a literal
    // unit, and a zero section that shows only the word nil, which has to read back as 0.
    const char* formats[] = {"Currency",
                             "Fixed",
                             "Standard",
                             "Percent",
                             "General Number",
                             "#,##0.00;(#,##0.00)",
                             "0.00 \\k\\g",
                             "$#,##0.00;($#,##0.00);\\n\\i\\l",
                             ""};
    for (const double v : values)
        for (const char* f : formats) {
            const QString shown = FormatNumber(v, QString::fromUtf8(f));
            const auto back = TextToNumber(shown, QString::fromUtf8(f));
            ASSERT_TRUE(back.has_value()) << shown.toStdString() << " in " << f;
            // The tolerance is half of the last of two decimals, the largest error that rounding
            // to cents can cause.
            EXPECT_NEAR(*back, v, 0.005) << shown.toStdString() << " in " << f;
        }
}

TEST(ValueParse, StoresAnUnchangedTextAsTheOriginalValue)
{
    const QString monthYear = QStringLiteral("mmmm yyyy");
    const QVariant march15 = QDateTime(QDate(1999, 3, 15), QTime(0, 0), Qt::UTC);
    // A refused text becomes an invalid QDate. The comparison then fails with a message, and the
    // empty optional is never read.
    auto storedDate = [](const std::optional<QVariant>& v) { return v ? v->toDateTime().date() : QDate(); };
    // The day that the pattern does not show is kept, also when the month is changed.
    EXPECT_EQ(storedDate(ValueToStore(ftDate, QStringLiteral("March 1999"), monthYear, march15)), QDate(1999, 3, 15));
    EXPECT_EQ(storedDate(ValueToStore(ftDate, QStringLiteral("MARCH 1999"), monthYear, march15)), QDate(1999, 3, 15));
    EXPECT_EQ(storedDate(ValueToStore(ftDate, QStringLiteral("APRIL 1999"), monthYear, march15)), QDate(1999, 4, 15));
    // The kept day is limited to the length of the new month: 31 January moved to February 1999
    // gives the 28th, not a refusal or a day in March.
    EXPECT_EQ(storedDate(ValueToStore(ftDate, QStringLiteral("February 1999"), monthYear, QDate(1999, 1, 31))),
              QDate(1999, 2, 28));
    // With no original there is no day to keep, so the first of the month is stored.
    EXPECT_EQ(storedDate(ValueToStore(ftDate, QStringLiteral("March 1999"), monthYear)), QDate(1999, 3, 1));
    // The year that "d mmm" drops comes from the original as well.
    EXPECT_EQ(storedDate(ValueToStore(ftDocCreationDate, QStringLiteral("2 Jan"), QStringLiteral("d mmm"), march15)),
              QDate(1999, 1, 2));
    // A changed date is stored without a time of day.
    const auto typed = ValueToStore(ftDate, QStringLiteral("1/2/1999 10:00"), QString());
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->toDateTime(), On(1999, 1, 2));
    EXPECT_FALSE(ValueToStore(ftDate, QStringLiteral("31/31/1999"), QStringLiteral("mm/dd/yyyy")).has_value());

    // Display rounding does not lose the stored precision of an unchanged amount.
    EXPECT_DOUBLE_EQ(ValueToStore(ftCurrency, QStringLiteral("$1,234.57"), QStringLiteral("Currency"), 1234.565)->toDouble(),
                     1234.565);
    EXPECT_DOUBLE_EQ(ValueToStore(ftDoubleNumber, QStringLiteral("1.23E+03"), QStringLiteral("Scientific"), 1234.5)->toDouble(),
                     1234.5);
    // The text differs from 1.23E+03, which 1234.5 shows, so it counts as an edit. The value
    // becomes 1240 exactly, and no digits of the old one are mixed in.
    EXPECT_DOUBLE_EQ(ValueToStore(ftDoubleNumber, QStringLiteral("1.24E+03"), QStringLiteral("Scientific"), 1234.5)->toDouble(),
                     1240);
    EXPECT_DOUBLE_EQ(ValueToStore(ftCurrency, QStringLiteral("($7.25)"), QStringLiteral("Currency"))->toDouble(), -7.25);
}

TEST(ValueParse, StoresTextsByFieldType)
{
    // Whole-number fields round a half to the even neighbour, 12.5 to 12 and 13.5 to 14. The
    // display rounds halves away from zero, so the two rules must not be swapped.
    EXPECT_EQ(ValueToStore(ftNumber, QStringLiteral("12.5"), QString()), std::optional<QVariant>(12));
    EXPECT_EQ(ValueToStore(ftNumber, QStringLiteral("13.5"), QString()), std::optional<QVariant>(14));
    // The lowest 32-bit value is written as a difference because the literal 2147483648 does not
    // fit an int, and the QVariant must hold an int.
    EXPECT_EQ(ValueToStore(ftNumber, QStringLiteral("-2147483648"), QString()), std::optional<QVariant>(-2147483647 - 1));
    // A number above 2147483647 is refused, not wrapped round or cut to the limit.
    EXPECT_FALSE(ValueToStore(ftNumber, QStringLiteral("3000000000"), QString()).has_value());
    EXPECT_FALSE(ValueToStore(ftNumber, QStringLiteral("abc"), QString()).has_value());
    EXPECT_EQ(ValueToStore(ftBoolean, QStringLiteral("Yes"), QStringLiteral("Yes/No")), std::optional<QVariant>(true));
    EXPECT_EQ(ValueToStore(ftBoolean, QStringLiteral("OFF"), QStringLiteral("On/Off")), std::optional<QVariant>(false));
    EXPECT_FALSE(ValueToStore(ftBoolean, QStringLiteral("maybe"), QStringLiteral("Yes/No")).has_value());
    EXPECT_EQ(ValueToStore(ftText, QStringLiteral("SMITH"), QString()), std::optional<QVariant>(QStringLiteral("SMITH")));
    EXPECT_FALSE(ValueToStore(ftNoField, QStringLiteral("SMITH"), QString()).has_value());
}

TEST(ValueParse, StoresDatabaseValues)
{
    const auto currency = IndexValueToStore(ftCurrency, QStringLiteral("$1,234.50"), QStringLiteral("Currency"));
    ASSERT_TRUE(currency);
    EXPECT_EQ(*currency, jet::Value::currency(1234.5));
    // The original arrives as a database value here, and its day must still be kept: 15 March with
    // the month changed to April gives 15 April.
    const auto date = IndexValueToStore(ftDate, QStringLiteral("April 1999"), QStringLiteral("mmmm yyyy"),
                                        jet::Value::date(DateSerial(QDate(1999, 3, 15))));
    ASSERT_TRUE(date);
    EXPECT_EQ(*date, jet::Value::date(DateSerial(QDate(1999, 4, 15))));
    const auto before1900 = IndexValueToStore(ftDate, QStringLiteral("1/1/1001"), QStringLiteral("m/d/yyyy"));
    ASSERT_TRUE(before1900);
    EXPECT_EQ(*before1900, jet::Value::date(DateSerial(QDate(1001, 1, 1))));
    EXPECT_EQ(IndexValueToStore(ftNumber, QStringLiteral("42"), QString()), std::optional(jet::Value::integer(42)));
    EXPECT_EQ(IndexValueToStore(ftBoolean, QStringLiteral("True"), QString()), std::optional(jet::Value::boolean(true)));
    // A Null column shown as nothing and saved unchanged stays Null; an empty text alone is no date.
    EXPECT_EQ(IndexValueToStore(ftDate, QString(), QStringLiteral("mm/dd/yyyy"), jet::Value()), std::optional(jet::Value()));
    EXPECT_FALSE(IndexValueToStore(ftDate, QString(), QStringLiteral("mm/dd/yyyy")).has_value());
}

} // namespace
