// RepairDB on a sound, a damaged, a locked, a read-only and an unrepairable file, with the working
// files of the program folder, a failed replacement, and the list the dialog offers.
#include "db/db_support.h"
#include "db/repair.h"
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace dbtest;
namespace db = qf::db;
using qf::ui::vbOK;

constexpr int kRows = 3000;

QString CopyMessage(const QString& name)
{
    return QStringLiteral("The ") + name +
        QStringLiteral(" database could not be copied.  Please make sure it is not in use by another user or application.");
}
QString RepairMessage(const QString& name)
{
    return QStringLiteral("The ") + name + QStringLiteral(" database could not be repaired.");
}

// The storage's own page check, below the layer (its text order is not needed for it).
bool StorageSound(const QString& path)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_collation(raw, "QFTEXT", SQLITE_UTF8, nullptr, [](void*, int na, const void* a, int nb, const void* b) {
        const int c = std::memcmp(a, b, size_t(std::min(na, nb)));
        return c ? c : na - nb;
    });
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return ok;
}

class Repair : public DbTest {
protected:
    // A file of the central folder with one table of many rows, so that its pages can be damaged.
    QString MakeFile(const QString& name)
    {
        const QString path = centralFile(name);
        jet::Database file = jet::Database::create(path);
        jet::FieldDef id{QStringLiteral("ID"), jet::FieldType::Long};
        jet::FieldDef text{QStringLiteral("T"), jet::FieldType::Text, 200};
        file.createTable({QStringLiteral("DOCS"), {id, text}, {}});
        jet::BeginTrans();
        for (int i = 1; i <= kRows; ++i)
            file.execute(QStringLiteral("INSERT INTO DOCS (ID, T) VALUES (%1, '%2')").arg(i).arg(QString(150, u'x')));
        jet::CommitTrans();
        return path;
    }

    // Overwrites a page in the middle of the file: the rows on it are lost, the rest can be read.
    void Damage(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 page = 4096;
        ASSERT_TRUE(f.seek((f.size() / page / 2) * page + 8));
        f.write(QByteArray(int(page) - 8, '\xA5'));
        f.close();
        ASSERT_FALSE(StorageSound(path));
    }

    void ExpectNoWorkingFiles()
    {
        EXPECT_FALSE(QFile::exists(home.file("REPAIR.MDB")));
        EXPECT_FALSE(QFile::exists(home.file("REPAIR.LDB")));
    }
};

TEST_F(Repair, ASoundFileIsReplacedByItsCopySilently)
{
    const QString path = MakeFile("PAGE1.MDB");
    const QByteArray before = FileBytes(path);
    EXPECT_TRUE(db::RepairDB(central, "PAGE1.MDB"));
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_EQ(FileBytes(path), before);
    ExpectNoWorkingFiles();
    EXPECT_FALSE(QFile::exists(path + ".REPAIRED"));
}

TEST_F(Repair, ADamagedFileIsRebuiltFromItsReadableRows)
{
    const QString path = MakeFile("INDX3.MDB");
    Damage(path);
    EXPECT_TRUE(db::RepairDB(central, "INDX3.MDB"));
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_TRUE(StorageSound(path));
    const QStringList count = Rows(path, "SELECT COUNT(*) FROM DOCS");
    ASSERT_EQ(count.size(), 1);
    EXPECT_GT(count[0].toInt(), kRows / 2);
    EXPECT_LT(count[0].toInt(), kRows);
    EXPECT_EQ(Rows(path, "SELECT ID FROM DOCS WHERE ID = 1"), QStringList{"1"});
    ExpectNoWorkingFiles();
}

TEST_F(Repair, AFileInUseElsewhereIsNotCopiedAndLeftAlone)
{
    const QString path = MakeFile("ZRBSYS.MDB");
    WriteFile(home.file("REPAIR.MDB"), "left over"); // an interrupted earlier run
    WriteFile(home.file("REPAIR.LDB"), "left over");
    const QByteArray before = FileBytes(path);
    for (const jet::OpenMode mode : {jet::OpenMode::Shared, jet::OpenMode::Exclusive}) {
        SCOPED_TRACE(int(mode));
        jet::Database other = jet::Database::open(path, mode);
        prompts.reset();
        prompts.answer(vbOK);
        EXPECT_FALSE(db::RepairDB(central, "ZRBSYS.MDB"));
        EXPECT_EQ(prompts.messageTexts(), QStringList{CopyMessage("ZRBSYS.MDB")});
        EXPECT_EQ(prompts.recorded()[0].style, qf::ui::vbExclamation | qf::ui::vbOKOnly);
        EXPECT_EQ(FileBytes(path), before);
        ExpectNoWorkingFiles();
    }
}

// Answers like the scripted prompts, but first tries to open the shared file as another
// workstation would at that moment.
struct OpenProbe : qf::ui::ScriptedPrompts {
    QString path;
    long refusedWith = 0;
    qf::ui::MsgAnswer message(const qf::ui::MessageRequest& request) override
    {
        try {
            jet::Database::open(path, jet::OpenMode::Shared);
        } catch (const qf::QfError& e) {
            refusedWith = e.number();
        }
        return ScriptedPrompts::message(request);
    }
};

TEST_F(Repair, AFailedReplacementKeepsTheSharedFileAndTheRepairedCopy)
{
    const QString path = MakeFile("ANNT2.MDB");
    QDir().mkpath(path + ".REPAIRED/blocker"); // the repaired copy cannot be put beside the shared file
    const QByteArray before = FileBytes(path);
    OpenProbe probe;
    probe.path = path;
    probe.answer(vbOK);
    qf::ui::Prompts* previous = qf::ui::setPrompts(&probe);
    const bool repaired = db::RepairDB(central, "ANNT2.MDB");
    qf::ui::setPrompts(previous);

    EXPECT_FALSE(repaired);
    EXPECT_EQ(probe.messageTexts(), QStringList{CopyMessage("ANNT2.MDB")});
    // Until the replacement is over nobody else gets in, so no change made meanwhile is lost.
    EXPECT_EQ(probe.refusedWith, jet::err::FileInUse);
    EXPECT_EQ(FileBytes(path), before);
    // The repaired copy stays in the program folder until the next repair starts.
    EXPECT_EQ(FileBytes(home.file("REPAIR.MDB")), before);

    QDir(path + ".REPAIRED").removeRecursively();
    EXPECT_TRUE(db::RepairDB(central, "ANNT2.MDB"));
    ExpectNoWorkingFiles();
    EXPECT_EQ(Rows(path, "SELECT COUNT(*) FROM DOCS"), QStringList{QString::number(kRows)});
}

TEST_F(Repair, AReadOnlyFileIsRepairedAndEndsUpNormal)
{
    const QString path = MakeFile("PAGE7.MDB");
    Damage(path);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(db::RepairDB(central, "PAGE7.MDB"));
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_TRUE(StorageSound(path));
    EXPECT_TRUE(QFileInfo(path).permissions() & QFile::WriteOwner);
    ExpectNoWorkingFiles();
}

TEST_F(Repair, AFileTheEngineCannotRepairKeepsItsBytesAndAttributes)
{
    const QString path = MakeFile("INDX9.MDB");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(4096, '\0')); // the header and the table list
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    const QByteArray before = FileBytes(path);
    prompts.answer(vbOK);
    EXPECT_FALSE(db::RepairDB(central, "INDX9.MDB"));
    EXPECT_EQ(prompts.messageTexts(), QStringList{RepairMessage("INDX9.MDB")});
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
              QFile::ReadOwner | QFile::ReadGroup);
    ExpectNoWorkingFiles();
}

TEST_F(Repair, AMissingFileCannotBeCopied)
{
    prompts.answer(vbOK);
    EXPECT_FALSE(db::RepairDB(central, "GONE.MDB"));
    EXPECT_EQ(prompts.messageTexts(), QStringList{CopyMessage("GONE.MDB")});
    ExpectNoWorkingFiles();
}

TEST_F(Repair, TheDialogListsTheDatabaseFilesOfTheFolder)
{
    for (const char* name :
         {"ZRBSYS.MDB", "PAGE10.MDB", "indx2.mdb", "ANNT1.MDB", "NOTES.TXT", ".HIDDEN.MDB", "ZRBSYS.MDB.REPAIRED", "ZRBSYS.LDB"})
        WriteFile(centralFile(QLatin1String(name)), "x");
    QDir().mkpath(centralFile("FOLDER.MDB"));
    EXPECT_EQ(db::RepairableDatabases(central), (QStringList{"ANNT1.MDB", "indx2.mdb", "PAGE10.MDB", "ZRBSYS.MDB"}));
    EXPECT_TRUE(db::RepairableDatabases(home.file("nowhere")).isEmpty());
}

} // namespace
