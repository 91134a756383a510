// The order in which a workspace transaction commits the files it wrote: the order in which they
// were opened, so that a commit failing between two files leaves the earlier one committed.
#include "jet_readlock.h"
#include "jet_support.h"

using namespace jettest;

namespace {

class CommitOrderTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    QString indexPath = home.file(QStringLiteral("INDX1.MDB"));
    QString pagePath = home.file(QStringLiteral("PAGE1.MDB"));
    int savedTimeout = jet::busyTimeout();

    void SetUp() override
    {
        for (const QString& p : {indexPath, pagePath}) {
            jet::Database made = jet::Database::create(p);
            made.createTable({QStringLiteral("T"), {field("ID", jet::FieldType::Long)}, {}});
        }
        jet::setBusyTimeout(50); // the blocked commit gives up quickly
    }
    void TearDown() override
    {
        if (jet::InTransaction()) jet::Rollback();
        jet::setBusyTimeout(savedTimeout);
    }

    static long rowsIn(const QString& path)
    {
        jet::Database db = jet::Database::open(path, jet::OpenMode::ReadOnly);
        return countOf(db, QStringLiteral("ID > 0"));
    }
};

} // namespace

TEST_F(CommitOrderTest, FilesCommitInTheOrderTheyWereOpened)
{
    // Opened page file first: a failure at the index file's commit leaves the pages committed;
    // opened index file first: the index file's failure comes first and nothing is committed.
    const struct {
        const char* what;
        bool pageFirst;
        QString blocked;
        long pageRows, indexRows;
    } cases[] = {
        {"page file opened first, index file blocked", true, indexPath, 1, 0},
        {"index file opened first, index file blocked", false, indexPath, 0, 0},
        {"page file opened first, page file blocked", true, pagePath, 0, 0},
        {"index file opened first, page file blocked", false, pagePath, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& p : {indexPath, pagePath}) jet::Database::open(p).execute(QStringLiteral("DELETE FROM T"));
        jet::Database first = jet::Database::open(c.pageFirst ? pagePath : indexPath);
        jet::Database second = jet::Database::open(c.pageFirst ? indexPath : pagePath);
        jet::BeginTrans();
        // Written in the opposite order of opening: the writing order does not decide.
        second.execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        first.execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        {
            ReadLock lock(c.blocked);
            ASSERT_TRUE(lock.held());
            EXPECT_EQ(errorNumber([] { jet::CommitTrans(); }), jet::err::Locked);
        }
        EXPECT_FALSE(jet::InTransaction());
        first.close();
        second.close();
        EXPECT_EQ(rowsIn(pagePath), c.pageRows);
        EXPECT_EQ(rowsIn(indexPath), c.indexRows);
    }
}
