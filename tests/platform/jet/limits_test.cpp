// Statements at the limits: nesting deeper than the translator takes, statements beyond what SQLite
// takes in one statement, both refused as too complex, and IN lists of any length.
#include "jet_support.h"

using namespace jettest;

namespace {

class LimitsTest : public JetTest {
protected:
    void SetUp() override
    {
        createFile({{QStringLiteral("T"),
                     {field("ID", jet::FieldType::Long), field("NAME", jet::FieldType::Text, 20)},
                     {index(QStringLiteral("PK"), QStringLiteral("ID"), true)}}});
        jet::BeginTrans();
        for (int id = 1; id <= 10; ++id)
            db.execute(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (%1, 'Name %1')").arg(id));
        jet::CommitTrans();
    }

    // The error a query and a delete with the same condition raise; both must be too complex.
    void expectTooComplex(const QString& where)
    {
        for (const QString& sql : {QStringLiteral("SELECT ID FROM T WHERE ") + where, QStringLiteral("DELETE FROM T WHERE ") + where}) {
            SCOPED_TRACE(sql.left(60).toStdString());
            try {
                if (sql.startsWith(QLatin1String("SELECT"))) db.openSnapshot(sql);
                else db.execute(sql);
                ADD_FAILURE() << "the statement ran";
            } catch (const qf::QfError& e) {
                EXPECT_EQ(e.number(), jet::err::QueryTooComplex) << e.description().toStdString();
                EXPECT_EQ(e.description(), QStringLiteral("Query is too complex."));
            }
        }
        EXPECT_EQ(countOf(db, QStringLiteral("ID > 0")), 10);
    }
};

QString repeated(const char* text, int times) { return QString::fromLatin1(text).repeated(times); }

} // namespace

TEST_F(LimitsTest, DeeplyNestedExpressionsAreRefusedAsTooComplex)
{
    const struct { const char* what; QString where; } cases[] = {
        {"3000 parentheses", repeated("(", 3000) + QStringLiteral("ID = 1") + repeated(")", 3000)},
        {"20000 NOTs", repeated("NOT ", 20000) + QStringLiteral("ID = 1")},
        {"100000 minus signs", QStringLiteral("ID = ") + repeated("-", 100000) + QStringLiteral("1")},
        {"3000 nested functions", repeated("UCASE(", 3000) + QStringLiteral("NAME") + repeated(")", 3000) + QStringLiteral(" = 'X'")},
        {"3000 parentheses around a literal", QStringLiteral("ID = ") + repeated("(", 3000) + QStringLiteral("1") + repeated(")", 3000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectTooComplex(c.where);
    }
}

TEST_F(LimitsTest, NestingThatStatementsUseStillWorks)
{
    const struct { const char* what; QString where; long rows; } cases[] = {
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
