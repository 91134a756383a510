// Statements at the limits: nesting deeper than the translator takes, statements beyond what SQLite
// takes in one statement, both refused as too complex, and IN lists of any length.
#include "jet_support.h"
#include "platform/jet/internal.h"

using namespace jettest;

namespace {

class LimitsTest : public JetTest {
protected:
    void SetUp() override
    {
        createFile({{QStringLiteral("T"),
                     {field("ID", jet::FieldType::Long), field("NAME", jet::FieldType::Text, 20),
                      field("W", jet::FieldType::DateTime), field("F", jet::FieldType::Boolean)},
                     {index(QStringLiteral("PK"), QStringLiteral("ID"), true),
                      index(QStringLiteral("NAMES"), QStringLiteral("NAME"))}}});
        jet::BeginTrans();
        for (int id = 1; id <= kRows; ++id)
            db.execute(QStringLiteral("INSERT INTO T (ID, NAME, W, F) VALUES (%1, 'Name %1', #1/%1/2024#, %2)")
                           .arg(id)
                           .arg(id % 2 ? QLatin1String("FALSE") : QLatin1String("TRUE")));
        jet::CommitTrans();
    }

    static constexpr int kRows = 10;

    // A query and a delete with the same condition must both be refused as too complex, and the
    // delete must leave every row.
    void expectTooComplex(const QString& where)
    {
        const long before = countOf(db, QStringLiteral("ID > 0"));
        expectTooComplex({QStringLiteral("SELECT ID FROM T WHERE ") + where, QStringLiteral("DELETE FROM T WHERE ") + where});
        EXPECT_EQ(countOf(db, QStringLiteral("ID > 0")), before);
    }
    void expectTooComplex(const QStringList& statements)
    {
        for (const QString& sql : statements) {
            SCOPED_TRACE(sql.left(60).toStdString());
            try {
                if (sql.startsWith(QLatin1String("SELECT")))
                    db.openSnapshot(sql);
                else
                    db.execute(sql);
                ADD_FAILURE() << "the statement ran";
            } catch (const qf::QfError& e) {
                EXPECT_EQ(e.number(), jet::err::QueryTooComplex);
                EXPECT_EQ(e.description().toStdString(), "Query is too complex.");
            }
        }
    }

    QStringList ids(const QString& where)
    {
        return firstColumn(db, QStringLiteral("SELECT ID FROM T WHERE %1 ORDER BY ID").arg(where));
    }
};

// `count` items made by `item` from 0 up, joined with `separator`.
QString joined(int count, const QString& separator, const std::function<QString(int)>& item)
{
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) items << item(i);
    return items.join(separator);
}

QString repeated(const char* text, int times) { return QString::fromLatin1(text).repeated(times); }

} // namespace

TEST_F(LimitsTest, DeeplyNestedExpressionsAreRefusedAsTooComplex)
{
    const struct {
        const char* what;
        QString where;
    } cases[] = {
        {"3000 parentheses", repeated("(", 3000) + QStringLiteral("ID = 1") + repeated(")", 3000)},
        {"20000 NOTs", repeated("NOT ", 20000) + QStringLiteral("ID = 1")},
        {"100000 minus signs", QStringLiteral("ID = ") + repeated("-", 100000) + QStringLiteral("1")},
        {"3000 nested functions",
         repeated("UCASE(", 3000) + QStringLiteral("NAME") + repeated(")", 3000) + QStringLiteral(" = 'X'")},
        {"3000 parentheses around a literal",
         QStringLiteral("ID = ") + repeated("(", 3000) + QStringLiteral("1") + repeated(")", 3000)},
        {"3000 nested IN lists", repeated("ID IN ((", 3000) + QStringLiteral("1") + repeated("))", 3000)},
        {"3000 nested LIKEs", repeated("NAME LIKE (", 3000) + QStringLiteral("'x'") + repeated(")", 3000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectTooComplex(c.where);
    }
}

TEST_F(LimitsTest, NestingThatStatementsUseStillWorks)
{
    const struct {
        const char* what;
        QString where;
        long rows;
    } cases[] = {
        {"parentheses", repeated("(", 30) + QStringLiteral("ID = 2 OR ID = 3") + repeated(")", 30), 2},
        {"NOTs", repeated("NOT ", 31) + QStringLiteral("ID > 4"), 4},
        {"minus signs", QStringLiteral("-ID = ") + repeated("- ", 41) + QStringLiteral("7"), 1},
        {"functions", repeated("UCASE(", 20) + QStringLiteral("NAME") + repeated(")", 20) + QStringLiteral(" = 'NAME 5'"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(countOf(db, c.where), c.rows);
    }
}

TEST_F(LimitsTest, StatementsBeyondSQLitesOwnLimitsAreRefusedAsTooComplex)
{
    const auto comparisons = [](int count, const char* op) {
        return joined(count, QLatin1String(op), [](int i) { return QStringLiteral("ID = %1").arg(i); });
    };
    const struct {
        const char* what;
        QString where;
    } cases[] = {
        {"1500 ORs", comparisons(1500, " OR ")},
        {"1500 ANDs", comparisons(1500, " AND ")},
        {"1500 sums", joined(1500, QStringLiteral(" + "), [](int) { return QStringLiteral("ID"); }) + QStringLiteral(" = 1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectTooComplex(c.where);
    }
    SCOPED_TRACE("2100 columns");
    expectTooComplex(QStringList{QStringLiteral("SELECT ") +
                                 joined(2100, QStringLiteral(", "), [](int) { return QStringLiteral("ID"); }) +
                                 QStringLiteral(" FROM T")});
}

TEST_F(LimitsTest, InListsCompareAsTheirColumnDoes)
{
    db.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (11, 'Nul") + QChar(u'\0') + QStringLiteral("Here')"));
    const QString nul = QStringLiteral("'nul") + QChar(u'\0') + QStringLiteral("HERE'");
    const struct {
        QString where;
        QStringList ids;
    } cases[] = {
        {QStringLiteral("ID IN (2, 4, 99)"), {"2", "4"}},
        {QStringLiteral("ID IN (-1, - -3, 2.5, 5.0)"), {"3", "5"}},
        {QStringLiteral("ID NOT IN (1, 2, 3, 4, 5, 6, 7, 8, 11)"), {"9", "10"}},
        {QStringLiteral("NAME IN ('name 3', 'NAME 5', 'Name 5')"), {"3", "5"}}, // letter case ignored, each row once
        {QStringLiteral("NAME IN ('Nul', ") + nul + QLatin1Char(')'), {"11"}},  // the whole text, past its NUL
        {QStringLiteral("W IN (#1/2/2024#, '1/4/2024')"), {"2", "4"}},
        {QStringLiteral("F IN (TRUE) AND ID < 7"), {"2", "4", "6"}},
        {QStringLiteral("ID + 0 IN (7, 8)"), {"7", "8"}},
        {QStringLiteral("ID IN (ID, 1) AND ID < 3"), {"1", "2"}}, // not only values: each item its own
        {QStringLiteral("NAME LIKE 'Name 1*' AND ID IN (1, 10) AND NAME IN ('Name 10')"), {"10"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ids(c.where), c.ids) << c.where.toStdString();
    EXPECT_EQ(errorNumber([&] { ids(QStringLiteral("ID IN (1, 'a')")); }), jet::err::TypeMismatch);
    EXPECT_EQ(errorNumber([&] { ids(QStringLiteral("NAME IN ('Name 1', 2)")); }), jet::err::TypeMismatch);
    // The same statement with other values runs with its own.
    EXPECT_EQ(ids(QStringLiteral("ID IN (6, 7)")), (QStringList{"6", "7"}));
    EXPECT_EQ(db.execute(QStringLiteral("UPDATE T SET NAME = 'x' WHERE ID IN (3, 4, 5)")), 3);
    EXPECT_EQ(db.execute(QStringLiteral("DELETE FROM T WHERE NAME IN ('X')")), 3);
    EXPECT_EQ(countOf(db, QStringLiteral("ID > 0")), kRows + 1 - 3);
}

// SQLite takes only so many parameters in a statement (32766 as it is built by default, fewer with
// older builds); a list of values is one parameter, so no list is too long for it.
TEST_F(LimitsTest, InListsLongerThanSQLitesParameterLimitWork)
{
    sqlite3_limit(db.connection()->db, SQLITE_LIMIT_VARIABLE_NUMBER, 999);
    constexpr int kItems = 100000;
    const QString numbers = joined(kItems, QStringLiteral(", "), [](int i) { return QString::number(i * 3); });
    const QString names = joined(kItems, QStringLiteral(", "), [](int i) { return QStringLiteral("'NAME %1'").arg(i * 4); });
    EXPECT_EQ(ids(QStringLiteral("ID IN (%1)").arg(numbers)), (QStringList{"3", "6", "9"}));
    EXPECT_EQ(ids(QStringLiteral("ID NOT IN (%1)").arg(numbers)), (QStringList{"1", "2", "4", "5", "7", "8", "10"}));
    EXPECT_EQ(ids(QStringLiteral("NAME IN (%1)").arg(names)), (QStringList{"4", "8"}));
    EXPECT_EQ(db.execute(QStringLiteral("DELETE FROM T WHERE ID IN (%1)").arg(numbers)), 3);
    // A list that is not only values still takes a parameter for each, and so meets the limit.
    expectTooComplex(
        QStringLiteral("ID IN (ID, %1)").arg(joined(2000, QStringLiteral(", "), [](int i) { return QString::number(i); })));
}
