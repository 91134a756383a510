// The forward reader: the rows of a snapshot of the same statement, read one at a time, stopped
// early on request, undisturbed by other statements on the same file, and released however it ends.
#include "jet_support.h"
#include "platform/jet/forwardreader.h"

using namespace jettest;

namespace {

// Each test starts from the same four-row table P and drives forEachRow with a lambda that gathers
// what it sees into locals; the checks follow once the read has ended. ReadAll and SnapshotAll
// turn the two ways of reading into lists of the same text form, so they can be compared directly.
// WriteFromElsewhere probes the file's lock, during a read or after one: a nonzero result means
// that the write was refused.
class ForwardReaderTest : public JetTest {
protected:
    void SetUp() override
    {
        createFile({{QStringLiteral("P"),
                     {field("ID", jet::FieldType::Long, 0, true), field("NAME", jet::FieldType::Text, 20, false, true),
                      field("AMOUNT", jet::FieldType::Currency), field("WHEN", jet::FieldType::DateTime)},
                     {index(QStringLiteral("PK"), QStringLiteral("ID"), true)}}});
        // Row 2 holds an empty name and row 3 none at all, so a reader that confuses "" with Null
        // is caught. Only row 1 has an amount and a date.
        for (const char* sql : {"INSERT INTO P (ID, NAME, AMOUNT, [WHEN]) VALUES (1, 'one', 1.5, #12/31/1999#)",
                                "INSERT INTO P (ID, NAME) VALUES (2, '')", "INSERT INTO P (ID) VALUES (3)",
                                "INSERT INTO P (ID, NAME) VALUES (4, 'four')"})
            ASSERT_EQ(db.execute(QLatin1String(sql)), 1);
    }

    // The current row of a read or a record set as "name=value" texts, Null shown apart from "".
    template <typename Row>
    static QString RowText(const Row& row)
    {
        // Serves a ForwardRow and a Recordset alike, as both offer fieldCount, fieldName and
        // field.
        QStringList cells;
        for (int i = 0; i < row.fieldCount(); ++i) {
            const jet::Value v = row.field(i);
            cells << row.fieldName(i) + u'=' + (v.isNull() ? QStringLiteral("<Null>") : v.toString());
        }
        return cells.join(u' ');
    }

    QStringList ReadAll(const QString& sql)
    {
        QStringList out;
        // Returning true asks for the next row, so the read runs to its end.
        jet::forEachRow(db, sql, [&](const jet::ForwardRow& row) {
            out << RowText(row);
            return true;
        });
        return out;
    }

    QStringList SnapshotAll(const QString& sql)
    {
        QStringList out;
        // A statement without rows is at eof at once and gives an empty list, as ReadAll does when
        // its lambda is not called.
        for (jet::Recordset rs = db.openSnapshot(sql); !rs.eof(); rs.moveNext()) out << RowText(rs);
        return out;
    }

    // A write through a second connection that waits only briefly for a lock: 0 or its error.
    long WriteFromElsewhere()
    {
        const int saved = jet::busyTimeout();
        jet::setBusyTimeout(50);
        // errorNumber turns a QfError of the open or the update into a number, so control still
        // reaches the line that puts the old timeout back.
        const long e = errorNumber([&] {
            jet::Database other = jet::Database::open(path, jet::OpenMode::Shared);
            other.execute(QStringLiteral("UPDATE P SET NAME = 'x' WHERE ID = 4"), true);
        });
        jet::setBusyTimeout(saved);
        return e;
    }
};

} // namespace

TEST_F(ForwardReaderTest, ReadsWhatASnapshotOfTheStatementHolds)
{
    const char* statements[] = {
        "SELECT * FROM P ORDER BY ID",
        "SELECT ALL NAME, ID FROM P WHERE NAME LIKE '*o*' ORDER BY ID DESC",
        "SELECT TOP 2 * FROM P WHERE ID > 1 ORDER BY ID",
        "SELECT * FROM P WHERE [WHEN] = #12/31/1999#",
        "SELECT * FROM P WHERE ID > 100",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(ReadAll(QLatin1String(sql)), SnapshotAll(QLatin1String(sql)));
    }
    // Equal lists alone would not show a mistake common to both readers, so this result is spelled
    // out.
    EXPECT_EQ(ReadAll(QStringLiteral("SELECT ID, NAME FROM P WHERE ID < 4 ORDER BY ID")),
              QStringList({"ID=1 NAME=one", "ID=2 NAME=", "ID=3 NAME=<Null>"}));
}

TEST_F(ForwardReaderTest, FieldsByNameIgnoreCase)
{
    QStringList names;
    // The start values differ from the expected ones: 0 would mean no error, and 0 is also a valid
    // field index, so -1 has to come from the call.
    long missing = 0;
    int absentIndex = 0;
    jet::forEachRow(db, QStringLiteral("SELECT * FROM P WHERE ID = 1"), [&](const jet::ForwardRow& row) {
        names << row.field(QStringLiteral("name")).toString() << row.field(QStringLiteral("Amount")).toString();
        absentIndex = row.fieldIndex(QStringLiteral("NOSUCH"));
        missing = errorNumber([&] { row.field(QStringLiteral("NOSUCH")); });
        return true;
    });
    EXPECT_EQ(names, QStringList({"one", "1.5"}));
    EXPECT_EQ(absentIndex, -1);
    EXPECT_EQ(missing, jet::err::ItemNotFound);
}

TEST_F(ForwardReaderTest, StopsWhenTheCallerHasEnoughAndReleasesTheFile)
{
    QList<qint64> ids;
    long whileReading = 0;
    jet::forEachRow(db, QStringLiteral("SELECT ID FROM P ORDER BY ID"), [&](const jet::ForwardRow& row) {
        // The write is tried on the first row only, where the size is 1. That row returns true (1
        // < 2), the second returns false (2 < 2), and rows 3 and 4 are not visited.
        ids << row.field(0).toInteger();
        // The statement stands on its row: another workstation cannot commit a change meanwhile.
        if (ids.size() == 1) whileReading = WriteFromElsewhere();
        return ids.size() < 2;
    });
    EXPECT_EQ(ids, QList<qint64>({1, 2}));
    EXPECT_NE(whileReading, 0);
    // The same write now succeeds, so the early stop has given up the read's lock.
    EXPECT_EQ(WriteFromElsewhere(), 0);
}

TEST_F(ForwardReaderTest, AnErrorOfTheCallerEndsTheReadAndReleasesTheFile)
{
    int visited = 0;
    const long e = errorNumber([&] {
        // The unknown name raises its error inside the lambda; it passes through forEachRow to
        // errorNumber, and visited stays at 1.
        jet::forEachRow(db, QStringLiteral("SELECT * FROM P ORDER BY ID"), [&](const jet::ForwardRow& row) {
            ++visited;
            row.field(QStringLiteral("NOSUCH"));
            return true;
        });
    });
    EXPECT_EQ(e, jet::err::ItemNotFound);
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(WriteFromElsewhere(), 0);
}

TEST_F(ForwardReaderTest, OtherStatementsDuringTheReadLeaveItAlone)
{
    // More statements of distinct shapes than the connection keeps prepared, run while the read goes on.
    QList<qint64> ids;
    jet::forEachRow(db, QStringLiteral("SELECT ID FROM P ORDER BY ID"), [&](const jet::ForwardRow& row) {
        ids << row.field(0).toInteger();
        QString where = QStringLiteral("ID = 0");
        // Each pass adds one OR term, so the 60 statements differ in shape, and they are run again
        // for each of the four rows.
        for (int k = 1; k <= 60; ++k) {
            where += QStringLiteral(" OR ID = ") + QString::number(k);
            db.openSnapshot(QStringLiteral("SELECT ID FROM P WHERE ") + where);
        }
        return true;
    });
    EXPECT_EQ(ids, QList<qint64>({1, 2, 3, 4}));
}

TEST_F(ForwardReaderTest, StatementErrorsAreTheSnapshotsErrors)
{
    const char* statements[] = {
        "SELECT * FROM NOSUCH",
        "SELECT * FROM P WHERE NAME LIKE '[a'",
        "DELETE FROM P",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        const long snapshot = errorNumber([&] { db.openSnapshot(QLatin1String(sql)); });
        // Without this, a statement that fails in neither reader would pass the comparison below
        // as 0 equal to 0.
        ASSERT_NE(snapshot, 0);
        EXPECT_EQ(errorNumber([&] { jet::forEachRow(db, QLatin1String(sql), [](const jet::ForwardRow&) { return true; }); }),
                  snapshot);
    }
    // A Database that was not opened is refused with an error of its own.
    jet::Database closed;
    EXPECT_EQ(errorNumber([&] {
                  jet::forEachRow(closed, QStringLiteral("SELECT * FROM P"), [](const jet::ForwardRow&) { return true; });
              }),
              jet::err::InvalidArgument);
}

TEST_F(ForwardReaderTest, TextOfAFieldIsItsValuesTextForm)
{
    // The row adds characters outside ASCII and an amount with four decimals, and leaves WHEN
    // Null, so the text of Null is compared too.
    ASSERT_EQ(db.execute(QStringLiteral("INSERT INTO P (ID, NAME, AMOUNT) VALUES (5, 'Zoë ½ 東', 0.0625)")), 1);
    QStringList texts, expected;
    long outside = 0;
    jet::forEachRow(db, QStringLiteral("SELECT * FROM P ORDER BY ID"), [&](const jet::ForwardRow& row) {
        for (int i = 0; i < row.fieldCount(); ++i) {
            texts << row.text(i);
            expected << row.field(i).toString();
        }
        // Fields count from 0, so fieldCount itself is the first index past the end: 4 for the
        // four columns of P.
        outside = errorNumber([&] { row.text(row.fieldCount()); });
        return true;
    });
    EXPECT_EQ(texts, expected);
    // The two lists could agree on a wrong text, so two known values are looked up as well.
    EXPECT_TRUE(texts.contains(QStringLiteral("Zoë ½ 東")));
    EXPECT_TRUE(texts.contains(QStringLiteral("12/31/1999"))) << "a date in its text form";
    EXPECT_EQ(outside, jet::err::ItemNotFound);
}
