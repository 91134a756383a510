// Literals of the dialect: quoted text, TRUE and FALSE, numbers and #dates# in their written forms,
// each stored with the column's own type and found again by a condition written the same way.
#include "jet_support.h"
#include <cmath>

using namespace jettest;

namespace {

class LiteralTest : public JetTest {
protected:
    void SetUp() override
    {
        createFile(
            {{QStringLiteral("L"),
              {field("ID", jet::FieldType::Long), field("T", jet::FieldType::Text, 50), field("B", jet::FieldType::Boolean),
               field("N", jet::FieldType::Double), field("C", jet::FieldType::Currency), field("I", jet::FieldType::Integer),
               field("D", jet::FieldType::DateTime), field("M", jet::FieldType::Memo)},
              {}}});
    }

    // Inserts one row with `column` set by `literal` and returns the value read back.
    jet::Value roundTrip(int id, const QString& column, const QString& literal)
    {
        const QString sql = QStringLiteral("INSERT INTO L (ID, %1) VALUES (%2, %3)").arg(column).arg(id).arg(literal);
        EXPECT_EQ(db.execute(sql), 1) << sql.toStdString();
        jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT %1 FROM L WHERE ID = %2").arg(column).arg(id));
        return rs.eof() ? jet::Value() : rs.field(column);
    }
};

} // namespace

TEST_F(LiteralTest, ValuesAreStoredWithTheColumnsType)
{
    // `condition` finds the row again; it is the literal itself unless storing changed the value.
    const struct {
        const char* column;
        const char* literal;
        jet::Value expected;
        const char* condition = nullptr;
    } cases[] = {
        {"T", "'O''Brien'", jet::Value::text(QStringLiteral("O'Brien"))},
        {"T", "''''", jet::Value::text(QStringLiteral("'"))},
        {"T", "'a''''b'", jet::Value::text(QStringLiteral("a''b"))},
        {"T", "'x''); DROP TABLE L; --'", jet::Value::text(QStringLiteral("x'); DROP TABLE L; --"))},
        {"T", "'00123'", jet::Value::text(QStringLiteral("00123"))},
        {"M", "'00123'", jet::Value::text(QStringLiteral("00123"))}, // a memo keeps text as text
        {"M", "'1.50'", jet::Value::text(QStringLiteral("1.50"))},
        {"B", "TRUE", jet::Value::boolean(true)},
        {"B", "true", jet::Value::boolean(true)},
        {"B", "tRuE", jet::Value::boolean(true)},
        {"B", "FALSE", jet::Value::boolean(false)},
        {"B", "False", jet::Value::boolean(false)},
        {"N", "0.25", jet::Value::number(0.25)},
        {"N", "-0.5", jet::Value::number(-0.5)},
        {"N", "12", jet::Value::number(12)},
        {"N", "1234567.875", jet::Value::number(1234567.875)},
        {"C", "12.34567", jet::Value::currency(12.3457), "12.3457"},
        {"C", "-3", jet::Value::currency(-3)},
        {"I", "-12", jet::Value::integer(-12)},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(QLatin1String(c.column), QLatin1String(c.literal)).toStdString());
        const jet::Value got = roundTrip(++id, QLatin1String(c.column), QLatin1String(c.literal));
        EXPECT_EQ(got.kind(), c.expected.kind());
        EXPECT_TRUE(got == c.expected) << got.toString().toStdString();
        const QLatin1String condition(c.condition ? c.condition : c.literal);
        EXPECT_EQ(countOf(db, QStringLiteral("ID = %1 AND %2 = %3").arg(id).arg(QLatin1String(c.column), condition),
                          QStringLiteral("L")),
                  1);
    }
    EXPECT_TRUE(db.hasTable(QStringLiteral("L")));
}

TEST_F(LiteralTest, DateLiteralsInTheirWrittenForms)
{
    const struct {
        const char* literal;
        int y, mo, d, h, mi, s;
    } cases[] = {
        {"#1/5/2024#", 2024, 1, 5, 0, 0, 0},
        {"#01/05/2024#", 2024, 1, 5, 0, 0, 0},
        {"#1/5/24#", 2024, 1, 5, 0, 0, 0},
        {"#3/4/99#", 1999, 3, 4, 0, 0, 0},
        {"#12/31/2023 11:59:59 PM#", 2023, 12, 31, 23, 59, 59},
        {"#1/5/2024 1:05 PM#", 2024, 1, 5, 13, 5, 0},
        {"#1/5/2024 1:05 pm#", 2024, 1, 5, 13, 5, 0},
        {"#1/5/2024 12:00 AM#", 2024, 1, 5, 0, 0, 0},
        {"#1/5/2024 12:30 PM#", 2024, 1, 5, 12, 30, 0},
        {"#1/5/2024 9:07:03 AM#", 2024, 1, 5, 9, 7, 3},
        {"#1/5/2024 13:45#", 2024, 1, 5, 13, 45, 0},
        {"#2024-01-05#", 2024, 1, 5, 0, 0, 0},
        {"#1899-12-30#", 1899, 12, 30, 0, 0, 0},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        const jet::Value got = roundTrip(++id, QStringLiteral("D"), QLatin1String(c.literal));
        ASSERT_EQ(got.kind(), jet::Value::Kind::Date);
        EXPECT_NEAR(got.toDouble(), jet::serialFromParts(c.y, c.mo, c.d, c.h, c.mi, c.s), 1e-7);
    }
    EXPECT_NEAR(jet::serialFromParts(1899, 12, 30), 0.0, 1e-12); // the day numbers' origin
}

TEST_F(LiteralTest, MalformedLiteralsAreRefused)
{
    for (const char* literal : {"'unterminated", "#13/45/2024#", "#1/5/2024", "#noon#"}) {
        SCOPED_TRACE(literal);
        EXPECT_NE(
            errorNumber([&] { db.execute(QStringLiteral("INSERT INTO L (ID, T) VALUES (1, %1)").arg(QLatin1String(literal))); }),
            0);
    }
    EXPECT_EQ(countOf(db, QStringLiteral("ID > 0"), QStringLiteral("L")), 0);
}
