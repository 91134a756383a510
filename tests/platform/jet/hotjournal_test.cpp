// A file left by a writer that crashed in a commit, with its hot journal beside it: a read-only open
// (the integrity check's among them) finds it in its last committed state.
#include "jet_support.h"
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

using namespace jettest;

TEST(HotJournal, AReadOnlyOpenRollsBackWhatACrashedWriterLeft)
{
    qftest::TempHome home;
    const QString path = home.file(QStringLiteral("INDX1.MDB"));
    const QString crashed = home.file(QStringLiteral("CRASHED.MDB"));
    {
        jet::Database db = jet::Database::create(path);
        db.createTable({QStringLiteral("T"), {field("ID", jet::FieldType::Long), field("TEXT", jet::FieldType::Memo)}, {}});
        jet::BeginTrans();
        for (int i = 1; i <= 200; ++i)
            db.execute(QStringLiteral("INSERT INTO T (ID, TEXT) VALUES (%1, %2)").arg(i).arg(lit(QString(2000, u'x'))));
        jet::CommitTrans();
    }
    // A writer whose changes have reached the file, its journal not yet gone: the state a kill in
    // the middle of a commit leaves. The two files are copied while it stands so.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // The writer changes no indexed text: a plain order stands in for the layer's.
    sqlite3_create_collation(writer, "QFTEXT", SQLITE_UTF8, nullptr, [](void*, int na, const void* a, int nb, const void* b) {
        const int n = std::memcmp(a, b, size_t(std::min(na, nb)));
        return n != 0 ? n : na - nb;
    });
    char* error = nullptr;
    sqlite3_exec(writer, "PRAGMA cache_size = 2; BEGIN; UPDATE T SET TEXT = 'changed';", nullptr, nullptr, &error);
    ASSERT_TRUE(error == nullptr) << error;
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-journal")));
    ASSERT_TRUE(QFile::copy(path, crashed));
    ASSERT_TRUE(QFile::copy(path + QStringLiteral("-journal"), crashed + QStringLiteral("-journal")));
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);

    EXPECT_EQ(jet::CheckIntegrity(crashed), QStringList());
    jet::Database db = jet::Database::open(crashed, jet::OpenMode::ReadOnly);
    EXPECT_EQ(countOf(db, QStringLiteral("TEXT = 'changed'")), 0);
    EXPECT_EQ(countOf(db, QStringLiteral("ID > 0")), 200);
    EXPECT_FALSE(QFile::exists(crashed + QStringLiteral("-journal")));
}
