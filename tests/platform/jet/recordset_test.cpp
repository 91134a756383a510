// Record sets: snapshots read at once and walked row by row, fields by name with Null told apart
// from the empty text, and updatable record sets that add, edit and delete rows.
#include "jet_support.h"

using namespace jettest;

namespace {

// Each test starts with a fresh P whose three rows cover the states of NAME: a text, the empty
// text and Null. AMOUNT is filled in row 1 alone.
class RecordsetTest : public JetTest {
protected:
    void SetUp() override
    {
        // The last argument for NAME lets it hold the empty text. Without it the insert of row 2
        // would be skipped, because a text column refuses '' by default.
        createFile({{QStringLiteral("P"),
                     {field("ID", jet::FieldType::Long, 0, true), field("NAME", jet::FieldType::Text, 20, false, true),
                      field("AMOUNT", jet::FieldType::Currency)},
                     {index(QStringLiteral("PK"), QStringLiteral("ID"), true)}}});
        // A refused row gives a count of 0, not an error, so the comparison with 1 is what catches
        // a bad setup. A fatal failure in SetUp keeps the test body from running on a half-filled
        // table.
        for (const char* sql : {"INSERT INTO P (ID, NAME, AMOUNT) VALUES (1, 'one', 1.5)",
                                "INSERT INTO P (ID, NAME) VALUES (2, '')", "INSERT INTO P (ID) VALUES (3)"})
            ASSERT_EQ(db.execute(QLatin1String(sql)), 1);
    }
};

} // namespace

TEST_F(RecordsetTest, SnapshotIsWalkedRowByRow)
{
    // NAME is selected before ID, the reverse of the table's order, so that the name checks below
    // can tell the two orders apart.
    jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT NAME, ID FROM P ORDER BY ID"));
    EXPECT_FALSE(rs.noRows());
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.fieldName(0), QStringLiteral("NAME")); // in the statement's order
    EXPECT_EQ(rs.fieldName(1), QStringLiteral("ID"));
    EXPECT_FALSE(rs.updatable());

    // Rows 2 and 3 expect the same QString(). Only nameNull separates them, since Qt treats a null
    // QString and an empty one as equal.
    const struct {
        long id;
        bool nameNull;
        QString name;
    } rows[] = {{1, false, QStringLiteral("one")}, {2, false, QString()}, {3, true, QString()}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(QStringLiteral("ID")).toInteger(), r.id);
        EXPECT_EQ(rs[QStringLiteral("id")].toInteger(), r.id); // names ignore letter case
        const jet::Value name = rs.field(QStringLiteral("NAME"));
        EXPECT_EQ(name.isNull(), r.nameNull);
        if (!r.nameNull) {
            EXPECT_EQ(name.toString(), r.name);
        }
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    // Three steps have moved past the last row. A field read there raises an error and does not
    // return an old value.
    EXPECT_EQ(errorNumber([&] { rs.field(QStringLiteral("ID")); }), jet::err::NoCurrentRecord);
    rs.moveFirst();
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("one"));
    // Asked while a row is current again, so the error can only be about the name and not about
    // the position.
    EXPECT_EQ(errorNumber([&] { rs.field(QStringLiteral("NOSUCH")); }), jet::err::ItemNotFound);
    EXPECT_FALSE(rs.hasField(QStringLiteral("NOSUCH")));
}

TEST_F(RecordsetTest, EmptyResultHasNoRows)
{
    jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM P WHERE ID > 100"));
    EXPECT_TRUE(rs.noRows());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(rs.fieldCount(), 3); // the columns are known without a row
}

TEST_F(RecordsetTest, SnapshotIsNotChangedByLaterWrites)
{
    jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT ID FROM P ORDER BY ID"));
    // The snapshot has released its statement, so writing the table does not wait for it.
    EXPECT_EQ(db.execute(QStringLiteral("DELETE FROM P WHERE ID = 2")), 1);
    // Row 2 still appears in the walk although the DELETE above reported it gone.
    QStringList ids;
    for (; !rs.eof(); rs.moveNext()) ids << rs.field(0).toString();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(RecordsetTest, UpdatableRecordsetAddsEditsAndDeletes)
{
    {
        // Each block ends the life of its record set before the next one opens. The queries at the
        // end read the table itself.
        jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM P WHERE ID = 3"));
        ASSERT_TRUE(rs.updatable());
        rs.edit();
        rs.setField(QStringLiteral("NAME"), jet::Value::text(QStringLiteral("three")));
        rs.update();
        // After an edit is saved the same row stays current and shows its new value.
        EXPECT_EQ(rs.field(QStringLiteral("NAME")).toString(), QStringLiteral("three"));

        // The new row has ID 4, outside the WHERE ID = 3 that opened the set: the criteria choose
        // the rows to walk and do not limit what may be added. NAME is left unset to come out
        // Null.
        rs.addNew();
        rs.setField(QStringLiteral("ID"), jet::Value::integer(4));
        rs.setField(QStringLiteral("AMOUNT"), jet::Value::currency(2.25));
        // An unknown name fails at once but leaves the add pending, so the update that follows
        // still saves row 4.
        EXPECT_EQ(errorNumber([&] { rs.setField(QStringLiteral("NOSUCH"), jet::Value::integer(1)); }), jet::err::ItemNotFound);
        rs.update();
        // Saved, the record set is no longer adding: another save has nothing to save.
        EXPECT_EQ(errorNumber([&] { rs.update(); }), jet::err::UpdateNotEdit);
    }
    {
        jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM P WHERE ID = 1"));
        rs.deleteCurrent();
    }
    {
        jet::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM P WHERE ID = 2"));
        rs.edit();
        rs.setField(QStringLiteral("NAME"), jet::Value::text(QStringLiteral("never")));
        // Row 2 must keep its empty NAME, which the second query below checks.
        rs.cancelUpdate();
    }
    // From 1, 2, 3 the first block adds 4 and the second removes 1.
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT ID FROM P ORDER BY ID")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    // firstColumn writes Null as "<Null>", which keeps the empty NAME of row 2 apart from the
    // unset NAME of row 4.
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT NAME FROM P ORDER BY ID")),
              (QStringList{QString(), QStringLiteral("three"), QStringLiteral("<Null>")}));
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT AMOUNT FROM P WHERE ID = 4")), QStringList{QStringLiteral("2.25")});
}
