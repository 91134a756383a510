// Table definitions: columns and indexes as defined and listed back, index names kept per table,
// the refusals of existing names, and the DDL statements of the dialect.
#include "jet_support.h"

using namespace jettest;

namespace {

// There is no SetUp here: each test calls createFile with the tables it needs.
class SchemaTest : public JetTest {};

// Gives the same two indexes to whatever table is named, so several tables in one file share their
// index names. The second index also bears the name of its own column. The primary one comes
// first, and the test reads the listing by that position.
jet::TableDef indexTable(const QString& name)
{
    jet::IndexDef byText = index(QStringLiteral("IFIELD1"), QStringLiteral("IFIELD1"));
    byText.clustered = true;
    return {name,
            {field("INDEXID", jet::FieldType::Long, 0, true), field("IFIELD1", jet::FieldType::Text, 50, false, true)},
            {index(QStringLiteral("INDEXIDIDX"), QStringLiteral("INDEXID"), true), byText}};
}

} // namespace

TEST_F(SchemaTest, IndexNamesArePerTable)
{
    createFile(
        {indexTable(QStringLiteral("INDEX1")), indexTable(QStringLiteral("INDEX2")), indexTable(QStringLiteral("INDEX3"))});
    EXPECT_EQ(db.tableNames(), (QStringList{QStringLiteral("INDEX1"), QStringLiteral("INDEX2"), QStringLiteral("INDEX3")}));
    for (const QString& table : db.tableNames()) {
        SCOPED_TRACE(table.toStdString());
        const std::vector<jet::IndexDef> xs = db.indexes(table);
        // Fatal on purpose: the lines below index xs[0] and xs[1] and would read past the end of a
        // shorter list.
        ASSERT_EQ(xs.size(), 2u);
        EXPECT_EQ(xs[0].name, QStringLiteral("INDEXIDIDX"));
        EXPECT_EQ(xs[0].column, QStringLiteral("INDEXID"));
        EXPECT_TRUE(xs[0].primary);
        EXPECT_FALSE(xs[0].unique); // listed as defined, though it refuses duplicates
        EXPECT_EQ(xs[1].name, QStringLiteral("IFIELD1"));
        EXPECT_FALSE(xs[1].primary);
        EXPECT_TRUE(xs[1].clustered);
    }
    // The primary index refuses a duplicate though it was not defined unique; the same key in
    // another table is no duplicate.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO INDEX1 (INDEXID, IFIELD1) VALUES (1, 'a')")), 1);
    // The refusal shows as a count of 0, not as an error.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO INDEX1 (INDEXID, IFIELD1) VALUES (1, 'b')")), 0);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO INDEX2 (INDEXID, IFIELD1) VALUES (1, 'b')")), 1);
    // Dropping one table leaves the same-named indexes of the others.
    db.close();
    // The fixture's connection has to be closed first. An assignment opens the new connection
    // before it lets go of the old one, so without close() both would be open during the exclusive
    // open. The other tests that reopen the file follow the same order.
    db = jet::Database::open(path, jet::OpenMode::Exclusive);
    // The middle table goes, so that both an earlier and a later one with the same index names
    // must survive.
    db.dropTable(QStringLiteral("INDEX2"));
    EXPECT_EQ(db.tableNames(), (QStringList{QStringLiteral("INDEX1"), QStringLiteral("INDEX3")}));
    EXPECT_EQ(db.indexes(QStringLiteral("INDEX3")).size(), 2u);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO INDEX3 (INDEXID, IFIELD1) VALUES (1, 'c')")), 1);
    // The listing alone would not show that the index still works. The second insert of key 1
    // proves that INDEX3 kept its own rule.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO INDEX3 (INDEXID, IFIELD1) VALUES (1, 'd')")), 0);
}

TEST_F(SchemaTest, DefinitionsAreListedBackAsDefined)
{
    jet::FieldDef counter = field("N", jet::FieldType::Long);
    counter.autoIncrement = true;
    // Each flag is set on one column alone: autoIncrement on N, required on NAME, allowZeroLength
    // on NOTE. A flag lost or listed for the wrong column therefore shows up in the loop below.
    const jet::TableDef t{QStringLiteral("Zeta"),
                          {counter, field("NAME", jet::FieldType::Text, 0, true),
                           field("NOTE", jet::FieldType::Memo, 0, false, true), field("FLAG", jet::FieldType::Boolean),
                           field("B", jet::FieldType::Byte), field("S", jet::FieldType::Single),
                           field("STAMP", jet::FieldType::DateTime), field("AMOUNT", jet::FieldType::Currency)},
                          {index("NIDX", "N", true, true)}};
    // Zeta is created before Alpha so that creation order and alphabetical order differ.
    createFile({t, {QStringLiteral("Alpha"), {field("X", jet::FieldType::Integer)}, {}}});
    EXPECT_EQ(db.tableNames(), (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alpha")})); // creation order
    const std::vector<jet::FieldDef> got = db.fields(QStringLiteral("Zeta"));
    // The loop uses one index for both lists, so they must have equal length before it starts.
    ASSERT_EQ(got.size(), t.fields.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(t.fields[i].name.toStdString());
        EXPECT_EQ(got[i].name, t.fields[i].name);
        EXPECT_EQ(got[i].type, t.fields[i].type);
        // The effective sizes are compared because a definition may leave the length at 0, as NAME
        // does, and still stand for a real limit.
        EXPECT_EQ(got[i].effectiveSize(), t.fields[i].effectiveSize());
        EXPECT_EQ(got[i].required, t.fields[i].required);
        EXPECT_EQ(got[i].allowZeroLength, t.fields[i].allowZeroLength);
        EXPECT_EQ(got[i].autoIncrement, t.fields[i].autoIncrement);
    }
    EXPECT_EQ(got[1].effectiveSize(), 255); // a Text length of 0 is the largest
    // The counter numbers the rows it is not given.
    db.execute(QStringLiteral("INSERT INTO Zeta (NAME) VALUES ('a')"));
    // Both inserts leave out N, the primary key. They succeed only because the counter supplies
    // it: 1 for 'a' and 2 for 'b'.
    db.execute(QStringLiteral("INSERT INTO Zeta (NAME) VALUES ('b')"));
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT N FROM Zeta ORDER BY NAME")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(SchemaTest, ExistingNamesAreRefused)
{
    createFile({{QStringLiteral("T"), {field("A", jet::FieldType::Long), field("B", jet::FieldType::Text, 10)}, {}}});
    db.close();
    db = jet::Database::open(path, jet::OpenMode::Exclusive);
    // The same refusals are tried through the methods and through SQL statements, and both ways
    // must raise the same error number.
    const struct {
        const char* what;
        std::function<void()> call;
        long error;
    } cases[] = {
        {"table exists",
         [&] {
             // The column differs from those of T, so the table name alone causes the refusal.
             db.createTable({QStringLiteral("T"), {field("Z", jet::FieldType::Long)}, {}});
         },
         jet::err::TableExists},
        {"table exists, other case",
         [&] {
             db.createTable({QStringLiteral("t"), {field("Z", jet::FieldType::Long)}, {}});
         },
         jet::err::TableExists},
        {"field twice",
         [&] {
             // "A" and "a" count as one name even though their types differ. The table is refused
             // as a whole: U is missing from the list checked at the end.
             db.createTable({QStringLiteral("U"), {field("A", jet::FieldType::Long), field("a", jet::FieldType::Text, 5)}, {}});
         },
         jet::err::DuplicateFieldDef},
        {"add existing field", [&] { db.addField(QStringLiteral("T"), field("B", jet::FieldType::Long)); },
         jet::err::FieldExists},
        {"CREATE TABLE existing", [&] { db.execute(QStringLiteral("CREATE TABLE T (Z LONG)")); }, jet::err::TableExists},
        {"ALTER TABLE ADD existing", [&] { db.execute(QStringLiteral("ALTER TABLE T ADD COLUMN A TEXT(5)")); },
         jet::err::FieldExists},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorNumber(c.call), c.error);
    }
    // After the six refused calls the file holds what it held before: T alone, with its two
    // columns.
    EXPECT_EQ(db.tableNames(), QStringList{QStringLiteral("T")});
    EXPECT_EQ(db.fieldNames(QStringLiteral("T")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(SchemaTest, AddedColumnIsNullInExistingRows)
{
    createFile({{QStringLiteral("T"), {field("A", jet::FieldType::Long)}, {}}});
    // The row has to exist before the column is added, or there would be no old row to read Null
    // from.
    db.execute(QStringLiteral("INSERT INTO T (A) VALUES (1)"));
    db.close();
    db = jet::Database::open(path, jet::OpenMode::Exclusive);
    db.addField(QStringLiteral("T"), field("EXTRA", jet::FieldType::Text, 20));
    EXPECT_EQ(db.fieldNames(QStringLiteral("T")), (QStringList{QStringLiteral("A"), QStringLiteral("EXTRA")}));
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT EXTRA FROM T")), QStringList{QStringLiteral("<Null>")});
    // The old row is not merely readable: it takes a value in the new column.
    EXPECT_EQ(db.execute(QStringLiteral("UPDATE T SET EXTRA = 'x' WHERE A = 1")), 1);
}

TEST_F(SchemaTest, DdlStatements)
{
    // The file starts without tables, which is why the list must be empty again after the DROP
    // TABLE at the end.
    createFile({});
    db.close();
    db = jet::Database::open(path, jet::OpenMode::Exclusive);
    // The name needs brackets in SQL because of its space. The methods below take it without them.
    db.execute(QStringLiteral("CREATE TABLE [MY TABLE] (A TEXT(20) NOT NULL, B MEMO, C BYTE, D INTEGER, E SHORT, F LONG, "
                              "G SINGLE, H DOUBLE, I CURRENCY, J DATETIME, K BIT, L YESNO, M COUNTER, N TEXT)"));
    // What each type word must become. INTEGER and SHORT both give Integer, BIT and YESNO both
    // give Boolean, and COUNTER gives a Long that numbers itself. The size is the effective one:
    // 20 for A, 255 for N, whose TEXT has no length, and 0 for the types other than Text.
    const struct {
        const char* name;
        jet::FieldType type;
        int size;
        bool required;
        bool autoIncrement;
    } columns[] = {
        {"A", jet::FieldType::Text, 20, true, false},     {"B", jet::FieldType::Memo, 0, false, false},
        {"C", jet::FieldType::Byte, 0, false, false},     {"D", jet::FieldType::Integer, 0, false, false},
        {"E", jet::FieldType::Integer, 0, false, false},  {"F", jet::FieldType::Long, 0, false, false},
        {"G", jet::FieldType::Single, 0, false, false},   {"H", jet::FieldType::Double, 0, false, false},
        {"I", jet::FieldType::Currency, 0, false, false}, {"J", jet::FieldType::DateTime, 0, false, false},
        {"K", jet::FieldType::Boolean, 0, false, false},  {"L", jet::FieldType::Boolean, 0, false, false},
        {"M", jet::FieldType::Long, 0, false, true},      {"N", jet::FieldType::Text, 255, false, false},
    };
    const std::vector<jet::FieldDef> got = db.fields(QStringLiteral("MY TABLE"));
    ASSERT_EQ(got.size(), std::size(columns));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(columns[i].name);
        EXPECT_EQ(got[i].name, QLatin1String(columns[i].name));
        EXPECT_EQ(got[i].type, columns[i].type);
        EXPECT_EQ(got[i].effectiveSize(), columns[i].size);
        EXPECT_EQ(got[i].required, columns[i].required);
        EXPECT_EQ(got[i].autoIncrement, columns[i].autoIncrement);
        EXPECT_FALSE(got[i].allowZeroLength); // the engine's default for a column made by a statement
    }

    // The three forms of the statement: UNIQUE, WITH PRIMARY and plain. They are listed back in
    // the order they were created, and the loop below relies on that.
    db.execute(QStringLiteral("CREATE UNIQUE INDEX FIDX ON [MY TABLE] (F)"));
    db.execute(QStringLiteral("CREATE INDEX AIDX ON [MY TABLE] (A) WITH PRIMARY"));
    db.execute(QStringLiteral("CREATE INDEX DIDX ON [MY TABLE] (D)"));
    const std::vector<jet::IndexDef> xs = db.indexes(QStringLiteral("MY TABLE"));
    ASSERT_EQ(xs.size(), 3u);
    const struct {
        const char* name;
        const char* column;
        bool primary;
        bool unique;
    } indexes[] = {
        {"FIDX", "F", false, true},
        {"AIDX", "A", true, false},
        {"DIDX", "D", false, false},
    };
    for (size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(indexes[i].name);
        EXPECT_EQ(xs[i].name, QLatin1String(indexes[i].name));
        EXPECT_EQ(xs[i].column, QLatin1String(indexes[i].column));
        EXPECT_EQ(xs[i].primary, indexes[i].primary);
        // The unique flag is not compared for the primary index. That it refuses duplicates is
        // shown by the inserts below.
        if (!indexes[i].primary) {
            EXPECT_EQ(xs[i].unique, indexes[i].unique);
        }
    }
    // This row is the one the next two inserts collide with. Each refused insert breaks a single
    // rule: 'K2' is a new key but repeats F = 1, 'K' has a free F = 2 but repeats the key, and 'b'
    // repeats nothing and fails on its empty memo.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO [MY TABLE] (A, F) VALUES ('k', 1)")), 1);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO [MY TABLE] (A, F) VALUES ('K2', 1)")), 0); // unique F
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO [MY TABLE] (A, F) VALUES ('K', 2)")), 0);  // primary A, case ignored
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO [MY TABLE] (A, B) VALUES ('b', '')")), 0); // empty memo

    db.execute(QStringLiteral("ALTER TABLE [MY TABLE] ADD COLUMN EXTRA DOUBLE"));
    // An added column goes to the end, so last() and back() are the places to look for it.
    EXPECT_EQ(db.fieldNames(QStringLiteral("MY TABLE")).last(), QStringLiteral("EXTRA"));
    EXPECT_EQ(db.fields(QStringLiteral("MY TABLE")).back().type, jet::FieldType::Double);

    // The table is dropped with a row and three indexes still in it.
    db.execute(QStringLiteral("DROP TABLE [MY TABLE]"));
    EXPECT_FALSE(db.hasTable(QStringLiteral("MY TABLE")));
    EXPECT_TRUE(db.tableNames().isEmpty());
}
