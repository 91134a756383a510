// Expressions and values at the edges: signed and bracketed literals, comparison values that are not
// stored values, the engine's division operators, number text forms, names that hold quotes or
// format marks, and record sets that show a column under another label.
#include "jet_support.h"

using namespace jettest;

namespace {

class ExpressionTest : public JetTest {
protected:
    void SetUp() override
    {
        createFile({{QStringLiteral("T"),
                     {field("ID", jet::FieldType::Long), field("B", jet::FieldType::Byte), field("S", jet::FieldType::Integer),
                      field("N", jet::FieldType::Long), field("D", jet::FieldType::Double), field("W", jet::FieldType::DateTime),
                      field("X", jet::FieldType::Text, 20, false, true)},
                     {}}});
        ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, B, S, N, D) VALUES (1, 7, -5, 2, 100000)")), 1);
    }
};

} // namespace

TEST_F(ExpressionTest, SignedAndBracketedLiteralsAreConvertedForTheirColumn)
{
    // A minus sign or brackets keep a literal a literal: its column's range and type still apply.
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("INSERT INTO T (ID, B) VALUES (2, -1)")); }),
              jet::err::NumericOverflow);
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("INSERT INTO T (ID, S) VALUES (3, -100000)")); }),
              jet::err::NumericOverflow);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, S) VALUES (4, - -3)")), 1);
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT S FROM T WHERE ID = 4")), QStringList{QStringLiteral("3")});
    // A text that is no date goes in as Null without fail-on-error, in brackets or not.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, W) VALUES (5, ('abc'))")), 1);
    EXPECT_EQ(countOf(db, QStringLiteral("ID = 5 AND W IS NULL")), 1);
    EXPECT_EQ(countOf(db, QStringLiteral("S = -5")), 1);
}

TEST_F(ExpressionTest, ComparisonValuesAreNotRoundedOrBoundedLikeStoredOnes)
{
    const struct {
        const char* where;
        long rows;
    } cases[] = {
        {"N = 2.5", 0}, {"N < 2.5", 1}, {"N > 1.5", 1}, {"S < 40000", 1}, {"B BETWEEN 6.5 AND 7.5", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(countOf(db, QString::fromLatin1(c.where)), c.rows) << c.where;
}

TEST_F(ExpressionTest, DivisionFollowsTheEngine)
{
    const struct {
        const char* expr;
        const char* value;
    } cases[] = {
        {"7 / 2", "3.5"},
        {"7.5 \\ 2", "4"},
        {"7 MOD 3", "1"},
        {"-7 / 2", "-3.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT %1 FROM T WHERE ID = 1").arg(QString::fromLatin1(c.expr))),
                  QStringList{QString::fromLatin1(c.value)})
            << c.expr;
}

TEST_F(ExpressionTest, LargeAndSmallNumbersHaveTheirPlainTextForm)
{
    EXPECT_EQ(countOf(db, QStringLiteral("D LIKE '100000'")), 1);
    EXPECT_EQ(jet::Value::number(1e20).toString(), QStringLiteral("1E+20"));
    EXPECT_EQ(jet::Value::number(0.00001).toString(), QStringLiteral("0.00001"));
    EXPECT_EQ(jet::Value::number(123456789012345.0).toString(), QStringLiteral("123456789012345"));
}

TEST_F(ExpressionTest, NamesAreQuotedWholeWhateverTheyHold)
{
    // A name with a quote, a bracket-made statement end or a format mark stays a name.
    EXPECT_EQ(db.execute(QStringLiteral("CREATE TABLE VICTIM (A LONG)")), 0);
    EXPECT_EQ(db.execute(QStringLiteral(
                  "CREATE TABLE T2 ([x\" CHECK(1)); DROP TABLE \"VICTIM\"; --] TEXT(5), [n%3] TEXT(2), [n4] LONG)")),
              0);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO VICTIM (A) VALUES (1)")), 1);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T2 ([n%3], [n4]) VALUES ('ab', 1)")), 1);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T2 ([n%3], [n4]) VALUES ('abc', 2)")), 0); // its length rule holds
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT [n4] FROM T2 WHERE [n%3] LIKE 'ab'")), QStringList{QStringLiteral("1")});
}

TEST_F(ExpressionTest, ADynasetWritesTheColumnBehindALabel)
{
    jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT N AS X FROM T WHERE ID = 1"));
    rs.edit();
    rs.setField(QStringLiteral("X"), jet::Value::integer(9));
    rs.update();
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT N FROM T WHERE ID = 1")), QStringList{QStringLiteral("9")});
    EXPECT_EQ(countOf(db, QStringLiteral("ID = 1 AND X IS NULL")), 1);
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("SELECT * FROM T")); }), 3065);
}
