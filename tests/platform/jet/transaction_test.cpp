// Transactions of the default workspace: one begin, commit or rollback covers every database the
// process has open, as the imports that write an index and a page file together rely on.
#include "jet_support.h"
#include <QFile>
#include <sqlite3.h>
#include <thread>

using namespace jettest;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    QString indexPath = home.file(QStringLiteral("INDX1.MDB"));
    QString pagePath = home.file(QStringLiteral("PAGE1.MDB"));
    jet::Database indexDb;
    jet::Database pageDb;

    void SetUp() override
    {
        for (const QString& p : {indexPath, pagePath}) {
            jet::Database made = jet::Database::create(p);
            made.createTable({QStringLiteral("T"),
                              {field("ID", jet::FieldType::Long)},
                              {index(QStringLiteral("PK"), QStringLiteral("ID"), true)}});
        }
        indexDb = jet::Database::open(indexPath);
        pageDb = jet::Database::open(pagePath);
    }
    void TearDown() override
    {
        if (jet::InTransaction()) jet::Rollback();
    }

    void insertBoth(int id)
    {
        const QString sql = QStringLiteral("INSERT INTO T (ID) VALUES (%1)").arg(id);
        ASSERT_EQ(indexDb.execute(sql), 1);
        ASSERT_EQ(pageDb.execute(sql), 1);
    }
    // Counted through fresh connections, so only what reached the files is seen.
    QList<long> countsOnDisk(int id)
    {
        QList<long> out;
        for (const QString& p : {indexPath, pagePath}) {
            jet::Database db = jet::Database::open(p, jet::OpenMode::ReadOnly);
            out << countOf(db, QStringLiteral("ID = %1").arg(id));
        }
        return out;
    }
};

} // namespace

TEST_F(TransactionTest, CommitAndRollbackCoverEveryOpenDatabase)
{
    const struct {
        const char* what;
        void (*begin)(jet::Database&);
        void (*end)(jet::Database&);
        long kept;
    } cases[] = {
        {"commit", [](jet::Database&) { jet::BeginTrans(); }, [](jet::Database&) { jet::CommitTrans(); }, 1},
        {"rollback", [](jet::Database&) { jet::BeginTrans(); }, [](jet::Database&) { jet::Rollback(); }, 0},
        {"statements", [](jet::Database& db) { db.execute(QStringLiteral("BEGIN")); },
         [](jet::Database& db) { db.execute(QStringLiteral("COMMIT")); }, 1},
        {"statement rollback", [](jet::Database& db) { db.execute(QStringLiteral("BEGIN")); },
         [](jet::Database& db) { db.execute(QStringLiteral("ROLLBACK")); }, 0},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        EXPECT_FALSE(jet::InTransaction());
        c.begin(indexDb);
        EXPECT_TRUE(jet::InTransaction());
        insertBoth(id);
        // The changes are visible on the writing connections while the transaction runs.
        EXPECT_EQ(countOf(indexDb, QStringLiteral("ID = %1").arg(id)), 1);
        c.end(indexDb);
        EXPECT_FALSE(jet::InTransaction());
        EXPECT_EQ(countsOnDisk(id), (QList<long>{c.kept, c.kept}));
    }
}

TEST_F(TransactionTest, DatabaseOpenedDuringATransactionJoinsIt)
{
    pageDb.close();
    jet::BeginTrans();
    ASSERT_EQ(indexDb.execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)")), 1);
    pageDb = jet::Database::open(pagePath);
    ASSERT_EQ(pageDb.execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)")), 1);
    jet::Rollback();
    EXPECT_EQ(countsOnDisk(1), (QList<long>{0, 0}));
}

TEST_F(TransactionTest, WorkOutsideATransactionIsWrittenAtOnce)
{
    insertBoth(5);
    EXPECT_EQ(countsOnDisk(5), (QList<long>{1, 1}));
    jet::BeginTrans();
    insertBoth(6);
    jet::CommitTrans();
    jet::BeginTrans();
    ASSERT_EQ(indexDb.execute(QStringLiteral("DELETE FROM T WHERE ID = 5")), 1);
    jet::Rollback();
    EXPECT_EQ(countsOnDisk(5), (QList<long>{1, 1}));
    EXPECT_EQ(countsOnDisk(6), (QList<long>{1, 1}));
}

TEST(NestedTransactionTest, AnInnerRollbackUndoesOnlyItsOwnLevel)
{
    qftest::TempHome home;
    const QString path = home.file(QStringLiteral("NEST.MDB"));
    {
        jet::Database made = jet::Database::create(path);
        made.execute(QStringLiteral("CREATE TABLE T (N LONG)"));
    }
    jet::Database db = jet::Database::open(path);
    jet::BeginTrans();
    db.execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
    jet::BeginTrans();
    db.execute(QStringLiteral("INSERT INTO T (N) VALUES (2)"));
    // A file opened inside the inner level answers to it as well.
    jet::Database late = jet::Database::open(path);
    jet::Rollback();
    jet::CommitTrans();
    EXPECT_EQ(jettest::firstColumn(db, QStringLiteral("SELECT N FROM T ORDER BY N")), QStringList{QStringLiteral("1")});
    EXPECT_FALSE(jet::InTransaction());
}

// A file opened apart never joins the workspace's transaction: its reads hold no lock past their
// own end, so a writer outside the layer commits meanwhile, and another thread reads through it.
TEST_F(TransactionTest, ADatabaseOpenedApartStaysOutOfTheTransaction)
{
    const QString otherPath = home.file(QStringLiteral("OTHER.MDB"));
    jet::Database::create(otherPath).createTable({QStringLiteral("T"), {field("ID", jet::FieldType::Long)}, {}});
    jet::BeginTrans();
    jet::Database apart = jet::Database::openApart(otherPath); // a plain open would join the transaction
    EXPECT_EQ(countOf(apart, QStringLiteral("ID = 7")), 0);
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(otherPath).constData(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(writer, "INSERT INTO T (ID) VALUES (7)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(writer);
    long seen = -1;
    std::thread([&] { seen = countOf(apart, QStringLiteral("ID = 7")); }).join();
    EXPECT_EQ(seen, 1);
    jet::Rollback();
    EXPECT_EQ(countOf(apart, QStringLiteral("ID = 7")), 1);
}
