// Record sets opened only to add rows: columns bound once by position, every row sent through the
// set's one INSERT with the rules of an updatable set, and nothing read or kept in the set.
#include "jet_support.h"

using namespace jettest;

namespace {

// Checks a record set that only inserts: addNew starts a row, setField fills it by column position
// and update sends it, while the set itself stays empty. The fixture builds table P with a
// counter, a required unique key and columns that may be Null, and stores one row, so that old and
// added rows can be told apart. Because the set shows no rows, results are read through rows() or
// a separate query. The tests cover stored values, refused values and rows, calls other than
// adding, and transactions.
class AppendOnlyTest : public JetTest {
protected:
    void SetUp() override
    {
        // The counter is required, yet no test sets it: the engine numbers the rows, so the row
        // below gets 1 and the next ones 2, 3 and 4.
        jet::FieldDef counter = field("SEQ", jet::FieldType::Long, 0, true);
        counter.autoIncrement = true;
        createFile({{QStringLiteral("P"),
                     {counter, field("ID", jet::FieldType::Long, 0, true), field("NAME", jet::FieldType::Text, 5, false, true),
                      field("WHEN", jet::FieldType::DateTime), field("NOTE", jet::FieldType::Memo)},
                     {index(QStringLiteral("PK"), QStringLiteral("ID"), true)}}});
        // Later tests use this row: its key 1 is the taken key of the duplicate case, and it is
        // the row an append-only set must not show.
        ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO P (ID, NAME) VALUES (1, 'old')")), 1);
    }

    // Each row of P as its values joined by "|", Null shown as "-".
    QStringList rows()
    {
        QStringList out;
        for (jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM P ORDER BY SEQ")); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            // The cells follow table order, SEQ|ID|NAME|WHEN|NOTE. Null needs a sign of its own,
            // or it would look like empty text.
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << (rs.field(i).isNull() ? QStringLiteral("-") : rs.field(i).toString());
            out << cells.join(u'|');
        }
        return out;
    }
};

} // namespace

TEST_F(AppendOnlyTest, RowsGoInByBoundPositionsAndAreNotKept)
{
    jet::Recordset rs = db.openAppendOnly(QStringLiteral("SELECT TOP 1 * FROM P"));
    EXPECT_TRUE(rs.appendOnly());
    EXPECT_TRUE(rs.updatable());
    EXPECT_TRUE(rs.noRows()); // the row already in the table is not read
    // The lower-case name finds column ID, so the lookup ignores letter case. An unknown name
    // gives -1 instead of an error.
    const int id = rs.fieldIndex(QStringLiteral("id"));
    const int name = rs.fieldIndex(QStringLiteral("NAME"));
    const int when = rs.fieldIndex(QStringLiteral("WHEN"));
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("NOSUCH")), -1);
    ASSERT_GE(id, 0);

    // A null name or a false dated leaves that column unset, so key 3 must come back as
    // "3|3|-|-|-".
    const struct {
        int id;
        const char* name;
        bool dated;
    } added[] = {{2, "two", true}, {3, nullptr, false}, {4, "four", false}};
    for (const auto& a : added) {
        rs.addNew();
        rs.setField(id, jet::Value::integer(a.id));
        if (a.name) rs.setField(name, jet::Value::text(QLatin1String(a.name)));
        // Text is given to a date column; the value is converted on its way in and reads back as
        // 12/31/1999.
        if (a.dated) rs.setField(when, jet::Value::text(QStringLiteral("12/31/1999")));
        rs.update();
    }
    // What the set added is neither read back into it nor kept there.
    EXPECT_TRUE(rs.noRows());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("1|1|old|-|-"), QStringLiteral("2|2|two|12/31/1999|-"), QStringLiteral("3|3|-|-|-"),
                           QStringLiteral("4|4|four|-|-")}));
}

TEST_F(AppendOnlyTest, ARefusedRowIsNotAddedAndTheNextOneIs)
{
    jet::Recordset rs = db.openAppendOnly(QStringLiteral("SELECT ID, NAME, NOTE FROM P"));
    const int id = rs.fieldIndex(QStringLiteral("ID"));
    const int name = rs.fieldIndex(QStringLiteral("NAME"));
    // The first case leaves out the required ID; the last gives six characters to a column of
    // five.
    const struct {
        const char* what;
        std::function<void()> fill;
        long error;
    } refused[] = {
        {"required column left empty", [&] { rs.setField(name, jet::Value::text(QStringLiteral("x"))); }, jet::err::RequiredNull},
        {"key taken", [&] { rs.setField(id, jet::Value::integer(1)); }, jet::err::DuplicateKey},
        {"text too long",
         [&] {
             rs.setField(id, jet::Value::integer(9));
             rs.setField(name, jet::Value::text(QStringLiteral("sixsix")));
         },
         jet::err::FieldTooSmall},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        rs.addNew();
        // The fill runs outside errorNumber, so setField has to accept these values; the refusal
        // must come from update.
        r.fill();
        EXPECT_EQ(errorNumber([&] { rs.update(); }), r.error);
    }
    // addNew starts from an empty row after a refused update: if "sixsix" were still in NAME, the
    // update below would fail too.
    rs.addNew();
    // A value that cannot be converted is refused by setField itself, and the new row stays open,
    // so 12 can be set without another addNew.
    EXPECT_EQ(errorNumber([&] { rs.setField(id, jet::Value::text(QStringLiteral("twelve"))); }), jet::err::ConversionError);
    rs.setField(id, jet::Value::integer(12));
    rs.setField(rs.fieldIndex(QStringLiteral("NOTE")), jet::Value::text(QStringLiteral("kept")));
    rs.update();
    // The & operator joins Null as empty text, hence "1:". That 9 is absent shows the refused row
    // left nothing behind.
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT ID & ':' & NOTE FROM P ORDER BY ID")),
              (QStringList{QStringLiteral("1:"), QStringLiteral("12:kept")}));
    // A value refused by its column leaves the one set before it in the new row.
    rs.addNew();
    rs.setField(id, jet::Value::integer(13));
    rs.setField(name, jet::Value::text(QStringLiteral("ok")));
    EXPECT_EQ(errorNumber([&] { rs.setField(id, jet::Value::text(QStringLiteral("thirteen"))); }), jet::err::ConversionError);
    rs.update();
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT ID FROM P WHERE ID > 12")), QStringList{QStringLiteral("13")});
}

TEST_F(AppendOnlyTest, OnlyAddingIsAllowed)
{
    jet::Recordset rs = db.openAppendOnly(QStringLiteral("SELECT * FROM P"));
    // Position 1 exists, but without addNew there is no row to fill.
    EXPECT_EQ(errorNumber([&] { rs.setField(1, jet::Value::integer(5)); }), jet::err::UpdateNotEdit);
    // P holds a row, but the set did not read it, so there is none to edit, delete or move to.
    EXPECT_EQ(errorNumber([&] { rs.edit(); }), jet::err::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.deleteCurrent(); }), jet::err::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.moveFirst(); }), jet::err::NoCurrentRecord);
    rs.addNew();
    // Positions run from 0 to fieldCount() - 1. The -1 tried next is what fieldIndex returns for
    // an unknown name, so using a failed lookup ends in ItemNotFound.
    EXPECT_EQ(errorNumber([&] { rs.setField(rs.fieldCount(), jet::Value::integer(5)); }), jet::err::ItemNotFound);
    EXPECT_EQ(errorNumber([&] { rs.setField(-1, jet::Value::integer(5)); }), jet::err::ItemNotFound);

    jet::Database readOnly = jet::Database::open(path, jet::OpenMode::ReadOnly);
    // Opening the set on a read-only database succeeds; the refusal comes at addNew.
    jet::Recordset ro = readOnly.openAppendOnly(QStringLiteral("SELECT * FROM P"));
    EXPECT_EQ(errorNumber([&] { ro.addNew(); }), jet::err::ReadOnly);
}

TEST_F(AppendOnlyTest, RowsAddedInsideATransactionFollowIt)
{
    // The set is opened before either transaction and outlives both: after the rollback the same
    // set and position take row 22.
    jet::Recordset rs = db.openAppendOnly(QStringLiteral("SELECT TOP 1 * FROM P"));
    const int id = rs.fieldIndex(QStringLiteral("ID"));
    jet::BeginTrans();
    for (int n : {20, 21}) {
        rs.addNew();
        rs.setField(id, jet::Value::integer(n));
        rs.update();
    }
    jet::Rollback();
    jet::BeginTrans();
    rs.addNew();
    rs.setField(id, jet::Value::integer(22));
    rs.update();
    jet::CommitTrans();
    // A second connection reads the file, so 22 is seen as committed, and 20 and 21 as undone.
    jet::Database other = jet::Database::open(path, jet::OpenMode::ReadOnly);
    EXPECT_EQ(firstColumn(other, QStringLiteral("SELECT ID FROM P ORDER BY ID")),
              (QStringList{QStringLiteral("1"), QStringLiteral("22")}));
}
