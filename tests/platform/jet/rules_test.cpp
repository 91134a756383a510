// The column and key rules: a statement run without fail-on-error skips the rows they refuse and
// reports how many it wrote; a record-set save that breaks one raises that rule's error.
#include "jet_support.h"

using namespace jettest;

namespace {

class RulesTest : public JetTest {
protected:
    void SetUp() override
    {
        jet::TableDef t{QStringLiteral("R"),
                        {field("ID", jet::FieldType::Long), field("REQ", jet::FieldType::Text, 10, true),
                         field("ZL", jet::FieldType::Text, 10), field("SHORT", jet::FieldType::Text, 5),
                         field("M", jet::FieldType::Memo), field("ZOK", jet::FieldType::Text, 10, false, true)},
                        {index("PK", "ID", true)}};
        createFile({t});
        ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO R (ID, REQ, SHORT) VALUES (1, 'first', 'abc')")), 1);
    }
};

} // namespace

TEST_F(RulesTest, ExecuteSkipsRefusedRowsWithoutAnError)
{
    // Run in order; each line states the rows written and what R holds afterwards.
    const struct {
        const char* sql;
        long affected;
        const char* check;
        long rowsMatching;
    } steps[] = {
        {"INSERT INTO R (ID) VALUES (2)", 0, "ID = 2", 0},                             // Required
        {"INSERT INTO R (ID, REQ, ZL) VALUES (3, 'r', '')", 0, "ID = 3", 0},           // empty text
        {"INSERT INTO R (ID, REQ, M) VALUES (4, 'r', '')", 0, "ID = 4", 0},            // empty memo
        {"INSERT INTO R (ID, REQ, SHORT) VALUES (5, 'r', 'toolong')", 0, "ID = 5", 0}, // length
        {"INSERT INTO R (ID, REQ) VALUES (1, 'dup')", 0, "REQ = 'dup'", 0},            // primary key
        {"INSERT INTO R (REQ) VALUES ('nokey')", 0, "REQ = 'nokey'", 0},               // Null key
        {"INSERT INTO R (ID, REQ, SHORT) VALUES (6, 'r', 'fivec')", 1, "ID = 6", 1},   // exactly the length
        {"INSERT INTO R (ID, REQ, ZOK) VALUES (7, 'r', '')", 1, "ZOK = ''", 1},        // empty allowed here
        {"UPDATE R SET SHORT = 'toolong' WHERE ID = 6", 0, "SHORT = 'fivec'", 1},
        {"UPDATE R SET REQ = '' WHERE ID = 1", 0, "REQ = 'first'", 1},
        {"UPDATE R SET ZL = 'ok'", 3, "ZL = 'ok'", 3},
        // Of two rows given the same key, the first is written and the second refused.
        {"UPDATE R SET ID = 100 WHERE ID >= 6", 1, "ID = 100", 1},
        {"DELETE * FROM R WHERE ID = 1", 1, "ID = 1", 0},
        {"DELETE FROM R WHERE ID = 999", 0, "ID > 0", 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.sql);
        EXPECT_EQ(db.execute(QLatin1String(s.sql)), s.affected);
        EXPECT_EQ(db.recordsAffected(), s.affected);
        EXPECT_EQ(countOf(db, QLatin1String(s.check), QStringLiteral("R")), s.rowsMatching);
    }
}

TEST_F(RulesTest, RecordsetSaveRaisesTheRulesError)
{
    using Set = std::function<void(jet::Recordset&)>;
    const auto text = [](const char* name, const char* value) {
        return [=](jet::Recordset& rs) { rs.setField(QLatin1String(name), jet::Value::text(QString::fromUtf8(value))); };
    };
    const auto id = [](int n) { return [=](jet::Recordset& rs) { rs.setField(QStringLiteral("ID"), jet::Value::integer(n)); }; };
    const struct {
        const char* what;
        bool addNew;
        std::vector<Set> sets;
        long error;
    } cases[] = {
        {"Required left Null", true, {id(10)}, jet::err::RequiredNull},
        {"empty text", true, {id(11), text("REQ", "r"), text("ZL", "")}, jet::err::ZeroLength},
        {"empty memo", true, {id(12), text("REQ", "r"), text("M", "")}, jet::err::ZeroLength},
        {"text too long", true, {id(13), text("REQ", "r"), text("SHORT", "sixsix")}, jet::err::FieldTooSmall},
        {"duplicate key", true, {id(1), text("REQ", "r")}, jet::err::DuplicateKey},
        {"Null key", true, {text("REQ", "r")}, jet::err::IndexNull},
        {"edit to Null",
         false,
         {[](jet::Recordset& rs) { rs.setField(QStringLiteral("REQ"), jet::Value::null()); }},
         jet::err::RequiredNull},
        {"edit too long", false, {text("SHORT", "toolong")}, jet::err::FieldTooSmall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM R WHERE ID = 1"));
        ASSERT_FALSE(rs.eof());
        if (c.addNew)
            rs.addNew();
        else
            rs.edit();
        for (const Set& set : c.sets) set(rs);
        EXPECT_EQ(errorNumber([&] { rs.update(); }), c.error);
        rs.close();
        // Nothing of the refused save reached the table.
        EXPECT_EQ(countOf(db, QStringLiteral("ID > 0"), QStringLiteral("R")), 1);
        EXPECT_EQ(countOf(db, QStringLiteral("REQ = 'first' AND SHORT = 'abc'"), QStringLiteral("R")), 1);
    }
}

TEST(LaterRulesTest, RulesAddedToATableWithRowsHoldForNewRows)
{
    qftest::TempHome home;
    const QString path = home.file(QStringLiteral("LATER.MDB"));
    {
        jet::Database made = jet::Database::create(path);
        made.execute(QStringLiteral("CREATE TABLE T (ID LONG, K LONG)"));
        made.execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        made.addField(QStringLiteral("T"), jettest::field("R", jet::FieldType::Long, 0, true));
        made.execute(QStringLiteral("CREATE INDEX KIDX ON T (K) WITH DISALLOW NULL"));
    }
    jet::Database db = jet::Database::open(path);
    // The old row keeps its Nulls; new rows without R or K are refused (skipped, as refused rows are).
    EXPECT_EQ(jettest::countOf(db, QStringLiteral("ID = 1 AND R IS NULL")), 1);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, K) VALUES (2, 5)")), 0);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, R) VALUES (3, 5)")), 0);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, R, K) VALUES (4, 5, 6)")), 1);
    EXPECT_EQ(db.execute(QStringLiteral("UPDATE T SET R = NULL WHERE ID = 4")), 0);
    // Dropping the index drops its rule.
    db.execute(QStringLiteral("DROP INDEX KIDX ON T"));
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, R) VALUES (5, 5)")), 1);
}
