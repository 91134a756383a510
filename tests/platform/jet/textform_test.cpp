// LIKE on columns that are not text: the value is compared in its fixed text form, so criteria
// typed by users ("0.25", "True", "1/5/2024 1:05:09 PM") find numbers, flags and dates.
#include "jet_support.h"

using namespace jettest;

namespace {

// One stored value and one criterion on it. The column is named without its table, since the test
// puts each case in a row of its own in F.
struct TextFormCase {
    const char* column;
    const char* literal;   // the stored value, as written in an INSERT
    const char* condition; // LIKE and its pattern
    bool matches;
};

// The false cases mark the limits of the text form. Numbers have no grouping, no trailing zeros
// and a zero before the point. Currency is rounded to four decimals, so 1.23456 reads 1.2346. A
// flag reads as a word, not as -1 or 0. A date at midnight shows no time, while another time is
// shown with its seconds: 9:30 AM reads 9:30:00 AM. A date literal used as the pattern follows the
// same form.
const TextFormCase kCases[] = {
    {"L", "42", "LIKE '42'", true},
    {"L", "42", "LIKE '4*'", true},
    {"L", "42", "LIKE '42.0'", false},
    {"L", "-7", "LIKE '-7'", true},
    {"L", "1234567", "LIKE '1234567'", true},
    {"L", "1234567", "LIKE '1,234,567'", false},
    {"I", "-12", "LIKE '-12'", true},
    {"D", "0.25", "LIKE '0.25'", true},
    {"D", "0.25", "LIKE '.25'", false},
    {"D", "-0.5", "LIKE '-0.5'", true},
    {"D", "-0.5", "LIKE '-.5'", false},
    {"D", "2", "LIKE '2'", true},
    {"D", "2", "LIKE '2.0'", false},
    {"D", "0.1", "LIKE '0.1'", true},
    {"D", "1234.5", "LIKE '1234.5'", true},
    {"C", "12.5", "LIKE '12.5'", true},
    {"C", "12.5", "LIKE '12.5000'", false},
    {"C", "3", "LIKE '3'", true},
    {"C", "1.23456", "LIKE '1.2346'", true},
    {"C", "-0.75", "LIKE '-0.75'", true},
    {"B", "TRUE", "LIKE 'True'", true},
    {"B", "TRUE", "LIKE 'tr*'", true},
    {"B", "TRUE", "LIKE '-1'", false},
    {"B", "FALSE", "LIKE 'False'", true},
    {"B", "FALSE", "LIKE '0'", false},
    {"T", "#1/5/2024#", "LIKE '1/5/2024'", true},
    {"T", "#1/5/2024#", "LIKE '*AM'", false},
    {"T", "#1/5/2024 1:05:09 PM#", "LIKE '1/5/2024 1:05:09 PM'", true},
    {"T", "#1/5/2024 1:05:09 PM#", "LIKE '*PM'", true},
    {"T", "#1/5/2024 1:05:09 PM#", "LIKE '1/5/2024'", false},
    {"T", "#12/25/2023 9:30 AM#", "LIKE '12/25/2023 9:30:00 AM'", true},
    {"T", "#1/5/2024#", "LIKE #1/5/2024#", true},
    {"T", "#1/5/2024 1:05:09 PM#", "LIKE #1/5/2024#", false},
    {"T", "#1/5/2024 1:05:09 PM#", "LIKE #1/5/2024 1:05:09 PM#", true},
};

} // namespace

TEST(TextFormTest, LikeSeesTheTextFormOfNonTextColumns)
{
    qftest::TempHome home;
    const QString path = home.file(QStringLiteral("FORMS.MDB"));
    {
        // The inner block closes the new file before it is opened again for the test.
        jet::Database made = jet::Database::create(path);
        made.createTable(
            {QStringLiteral("F"),
             {field("ID", jet::FieldType::Long), field("L", jet::FieldType::Long), field("I", jet::FieldType::Integer),
              field("D", jet::FieldType::Double), field("C", jet::FieldType::Currency), field("B", jet::FieldType::Boolean),
              field("T", jet::FieldType::DateTime)},
             {}});
    }
    jet::Database db = jet::Database::open(path);
    int id = 0;
    for (const TextFormCase& c : kCases) {
        ++id;
        // Sets the ID and the one column under test, leaving the others Null. The assert matters
        // most for the cases that expect no match: with the row missing they would count 0 and
        // pass for the wrong reason.
        ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO F (ID, %1) VALUES (%2, %3)")
                                 .arg(QLatin1String(c.column))
                                 .arg(id)
                                 .arg(QLatin1String(c.literal))),
                  1);
    }
    // Numbering restarts so that each case meets the row it wrote: the first case is ID 1 in both
    // loops.
    id = 0;
    for (const TextFormCase& c : kCases) {
        ++id;
        SCOPED_TRACE(QStringLiteral("%1 = %2: %1 %3")
                         .arg(QLatin1String(c.column), QLatin1String(c.literal), QLatin1String(c.condition))
                         .toStdString());
        // Several rows hold the same value, 42 for one, so the ID narrows the count to the case's
        // own row. The second case becomes ID = 2 AND L LIKE '4*' and must count 1.
        EXPECT_EQ(countOf(db,
                          QStringLiteral("ID = %1 AND %2 %3").arg(id).arg(QLatin1String(c.column), QLatin1String(c.condition)),
                          QStringLiteral("F")),
                  c.matches ? 1 : 0);
    }
}
