// Changing an existing table's columns and indexes: dropping a column with its values, renaming a
// column or an index with its rules kept, the refusals, and a change undone by a rollback.
#include "jet_support.h"

using namespace jettest;

namespace {

class AlterTest : public JetTest {
protected:
    // A table of four columns: a key, a required text with an index, a number with an index, a memo.
    void SetUp() override
    {
        jet::IndexDef byKey = index(QStringLiteral("PK"), QStringLiteral("ID"), true);
        jet::IndexDef byNumber = index(QStringLiteral("IDX2"), QStringLiteral("F2"));
        byNumber.required = true;
        createFile({{QStringLiteral("T"),
                     {field("ID", jet::FieldType::Long, 0, true), field("F1", jet::FieldType::Text, 5, true),
                      field("F2", jet::FieldType::Long), field("F3", jet::FieldType::Memo, 0, false, true)},
                     {byKey, index(QStringLiteral("IDX1"), QStringLiteral("F1")), byNumber}}});
        db.execute(QStringLiteral("INSERT INTO T (ID, F1, F2, F3) VALUES (1, 'a', 10, 'x')"), true);
        db.execute(QStringLiteral("INSERT INTO T (ID, F1, F2, F3) VALUES (2, 'b', 20, 'y')"), true);
    }

    QStringList indexNames()
    {
        QStringList out;
        for (const auto& ix : db.indexes(QStringLiteral("T"))) out << ix.name + QLatin1Char(':') + ix.column;
        return out;
    }
};

TEST_F(AlterTest, DroppedColumnTakesItsValuesAndLaterColumnsKeepTheirs)
{
    db.dropIndex(QStringLiteral("T"), QStringLiteral("IDX1"));
    db.dropField(QStringLiteral("T"), QStringLiteral("F1"));
    EXPECT_EQ(db.fieldNames(QStringLiteral("T")), (QStringList{"ID", "F2", "F3"}));
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT F2 & F3 FROM T ORDER BY ID")), (QStringList{"10x", "20y"}));
    // A column added afterwards comes last, and the listing survives a new open.
    db.addField(QStringLiteral("T"), field("F4", jet::FieldType::Text, 0, false, true));
    db.close();
    db = jet::Database::open(path);
    EXPECT_EQ(db.fieldNames(QStringLiteral("T")), (QStringList{"ID", "F2", "F3", "F4"}));
    EXPECT_EQ(indexNames(), (QStringList{"PK:ID", "IDX2:F2"}));
}

TEST_F(AlterTest, RenamedColumnKeepsValuesIndexesAndRules)
{
    db.renameField(QStringLiteral("T"), QStringLiteral("F1"), QStringLiteral("G1"));
    db.renameField(QStringLiteral("T"), QStringLiteral("F2"), QStringLiteral("G2"));
    db.close();
    db = jet::Database::open(path);
    EXPECT_EQ(db.fieldNames(QStringLiteral("T")), (QStringList{"ID", "G1", "G2", "F3"}));
    EXPECT_EQ(indexNames(), (QStringList{"PK:ID", "IDX1:G1", "IDX2:G2"}));
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT G1 & G2 FROM T WHERE G2 = 20")), (QStringList{"b20"}));
    // The length rule of the text column and the required index of the number still hold.
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("INSERT INTO T (ID, G1, G2) VALUES (3, 'toolong', 1)"), true); }),
              jet::err::FieldTooSmall);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, G1) VALUES (4, 'c')")), 0);
    // The old name is free again.
    db.addField(QStringLiteral("T"), field("F1", jet::FieldType::Boolean));
    EXPECT_EQ(db.fieldNames(QStringLiteral("T")).last(), QStringLiteral("F1"));
}

TEST_F(AlterTest, RenamedIndexIsMadeAgainUnderItsNewName)
{
    db.renameIndex(QStringLiteral("T"), QStringLiteral("IDX2"), QStringLiteral("IDX9"));
    db.renameIndex(QStringLiteral("T"), QStringLiteral("PK"), QStringLiteral("KEY"));
    db.close();
    db = jet::Database::open(path);
    EXPECT_EQ(indexNames(), (QStringList{"KEY:ID", "IDX1:F1", "IDX9:F2"}));
    // The primary index still refuses a duplicate key, the required one a Null.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, F1, F2) VALUES (1, 'c', 3)")), 0);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, F1) VALUES (5, 'c')")), 0);
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T (ID, F1, F2) VALUES (5, 'c', 3)")), 1);
    // Its old name can be given to a new index.
    db.createIndex(QStringLiteral("T"), index(QStringLiteral("IDX2"), QStringLiteral("F3")));
    EXPECT_EQ(indexNames().last(), QStringLiteral("IDX2:F3"));
}

TEST_F(AlterTest, RefusedChangesLeaveTheTableAsItWas)
{
    const struct {
        const char* what;
        std::function<void()> change;
        long error;
    } cases[] = {
        {"drop of an indexed column", [&] { db.dropField("T", "F1"); }, jet::err::FieldInIndex},
        {"drop of a missing column", [&] { db.dropField("T", "NONE"); }, jet::err::ItemNotFound},
        {"rename onto another column", [&] { db.renameField("T", "F1", "f3"); }, jet::err::FieldExists},
        {"rename of a missing column", [&] { db.renameField("T", "NONE", "X"); }, jet::err::ItemNotFound},
        {"rename onto another index", [&] { db.renameIndex("T", "IDX1", "idx2"); }, jet::err::IndexExists},
        {"rename of a missing index", [&] { db.renameIndex("T", "NONE", "X"); }, jet::err::ItemNotFound},
        {"drop of a missing index", [&] { db.dropIndex("T", "NONE"); }, jet::err::ItemNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorNumber(c.change), c.error);
        EXPECT_EQ(db.fieldNames(QStringLiteral("T")), (QStringList{"ID", "F1", "F2", "F3"}));
        EXPECT_EQ(indexNames(), (QStringList{"PK:ID", "IDX1:F1", "IDX2:F2"}));
    }
}

TEST_F(AlterTest, RollbackUndoesColumnAndIndexChanges)
{
    jet::BeginTrans();
    db.dropIndex(QStringLiteral("T"), QStringLiteral("IDX1"));
    db.dropField(QStringLiteral("T"), QStringLiteral("F1"));
    db.renameField(QStringLiteral("T"), QStringLiteral("F2"), QStringLiteral("F1"));
    db.renameIndex(QStringLiteral("T"), QStringLiteral("IDX2"), QStringLiteral("IDX1"));
    EXPECT_EQ(db.fieldNames(QStringLiteral("T")), (QStringList{"ID", "F1", "F3"}));
    jet::Rollback();
    EXPECT_EQ(db.fieldNames(QStringLiteral("T")), (QStringList{"ID", "F1", "F2", "F3"}));
    EXPECT_EQ(indexNames(), (QStringList{"PK:ID", "IDX1:F1", "IDX2:F2"}));
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT F1 & F2 FROM T ORDER BY ID")), (QStringList{"a10", "b20"}));
}

} // namespace
