// The start-up's upgrade of central databases made by versions 1 to 4, its project files, the
// LASTIDNUM check, the every-start check of the index tables, and the 16-bit flag.
#include "db/creators.h"
#include "db/db_support.h"
#include "db/upgrade.h"
#include "fixtures/olddb.h"
#include <gtest/gtest.h>

namespace {

using namespace dbtest;
namespace db = qf::db;
using qf::ui::vbAbort;
using qf::ui::vbIgnore;

// "NAME TYPE FLAGS" for each column, as the listing of the schema words them.
QStringList Columns(const QString& path, const QString& table)
{
    // The columns keep the order in which fields() gives them, so a comparison of two lists checks
    // names, types, flags and positions at once. The file is opened read-only because the listing
    // must not change what it inspects.
    QStringList out;
    for (const jet::FieldDef& f : jet::Database::open(path, jet::OpenMode::ReadOnly).fields(table)) {
        QString line = f.name + u' ' + jet::fieldTypeName(f.type);
        if (f.required) line += QStringLiteral(" REQUIRED");
        if (f.allowZeroLength) line += QStringLiteral(" ZEROLENGTH");
        out << line;
    }
    return out;
}

// Gives the last n columns, where n must not exceed the size of the list. Added columns land
// behind the old ones, so a test can compare just the end of a table.
QStringList Tail(const QStringList& list, qsizetype n) { return list.mid(list.size() - n); }

// What every old central database ends with: the version-1 columns, then what the steps added.
QStringList UpgradedProjectSetup()
{
    // The full list has 129 entries: 2 names, 25 times 4 columns, 25 options and 2 flags.
    QStringList out{"PROJNAME TEXT REQUIRED", "PROJID LONG REQUIRED"};
    for (int n = 1; n <= 25; ++n)
        out << QStringLiteral("IDNAME%1 TEXT REQUIRED ZEROLENGTH").arg(n) << QStringLiteral("IDTYPE%1 INTEGER REQUIRED").arg(n)
            << QStringLiteral("IDINDEXED%1 BOOLEAN REQUIRED").arg(n)
            << QStringLiteral("IDFORMAT%1 TEXT REQUIRED ZEROLENGTH").arg(n);
    // These come in a loop of their own because the upgrade appends them behind the whole
    // version-1 block. IDOPTIONS1 therefore follows IDFORMAT25, not IDFORMAT1.
    for (int n = 1; n <= 25; ++n) out << QStringLiteral("IDOPTIONS%1 MEMO").arg(n);
    return out << "APPENDONLY BOOLEAN"
               << "FULLTEXT BOOLEAN";
}

// The list is compared whole, so order and flags count as well as names. AUTOTYPE is the one
// column that may be Null.
const QStringList kDocSecInfo{"LEVELNAME TEXT REQUIRED",
                              "LEVELID LONG REQUIRED",
                              "PROJID LONG REQUIRED",
                              "MEMBERS MEMO REQUIRED ZEROLENGTH",
                              "AUTOFROM MEMO REQUIRED ZEROLENGTH",
                              "AUTOTO MEMO REQUIRED ZEROLENGTH",
                              "AUTOTYPE TEXT ZEROLENGTH"};
// IFIELD1 is the last column of the old index table. Naming it here proves that the two new
// columns follow it directly and in this order. Neither is required, so rows from before the
// upgrade may hold Null in them.
const QStringList kIndexTableEnd{"IFIELD1 TEXT REQUIRED ZEROLENGTH", "SECURELIST MEMO", "FULLTEXT MEMO"};

class Upgrade : public DbTest {
protected:
    // This is only a path, so it stays valid while the tests delete and rebuild the central
    // folder.
    QString system = centralFile("ZRBSYS.MDB");

    QString ErrorLog() const { return QString::fromLatin1(FileBytes(home.file("ERRORS.LOG"))); }

    // Checks the finished state of a central database. The caller lists only projects whose INDX
    // file exists and could be changed, since each listed file is opened here.
    void ExpectCurrent(const std::vector<int>& projectsWithFiles)
    {
        // Comparing the whole result also proves that there is exactly one row, even where the old
        // database had no SYSINFO row to update.
        EXPECT_EQ(Rows(system, "SELECT DBVERSION FROM SYSINFO"), QStringList{"5"});
        EXPECT_EQ(Columns(system, "PROJECTSETUP"), UpgradedProjectSetup());
        EXPECT_EQ(Columns(system, "DOCSECINFO"), kDocSecInfo);
        const std::vector<jet::IndexDef> levels = jet::Database::open(system, jet::OpenMode::ReadOnly).indexes("DOCSECINFO");
        // The lines below read levels[0], so a wrong count must stop here. ASSERT leaves only this
        // helper, and the calling test goes on.
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].name + ' ' + levels[0].column, QStringLiteral("LEVELIDIDX LEVELID"));
        EXPECT_TRUE(levels[0].primary && levels[0].unique && levels[0].required && levels[0].clustered);
        EXPECT_EQ(Tail(Columns(system, "DGINFO"), 1), QStringList{"LASTIDNUM MEMO REQUIRED ZEROLENGTH"});
        for (int id : projectsWithFiles) {
            const QString path = centralFile(QStringLiteral("INDX%1.MDB").arg(id));
            for (int t = 1; t <= 10; ++t)
                EXPECT_EQ(Tail(Columns(path, QStringLiteral("INDEX%1").arg(t)), 3), kIndexTableEnd) << id << " " << t;
            // The row made with the old table must survive the new columns, with SECURELIST left
            // Null rather than filled with an empty text.
            EXPECT_EQ(Rows(path, "SELECT INDEXID, IFIELD1, SECURELIST FROM INDEX3"), QStringList{"3|DOC|<null>"});
        }
    }
};

TEST_F(Upgrade, EveryOlderVersionReachesVersionFiveSilently)
{
    const struct {
        const char* what;
        // In order, the layout gives the version, whether that version is stored as Null, the
        // 16-bit flag in DBINFO, the project numbers, and the projects whose INDX file is left
        // out.
        qffixture::OldCentralDb layout;
    } cases[] = {
        {"version 1 without a SYSINFO row", {1, false, false, {1, 2}, {}}},
        {"version 1 with a Null version", {1, true, false, {1}, {}}},
        {"version 2", {2, false, false, {1, 2}, {}}},
        {"version 3", {3, false, true, {4}, {}}},
        {"version 4", {4, false, false, {1}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, otherwise INDX files of an earlier case would
        // remain. The call removes the folder itself too, so it has to be made again.
        QDir(central).removeRecursively();
        QDir().mkpath(central);
        qffixture::MakeOldCentralDb(central, c.layout);
        EXPECT_TRUE(db::UpgradeSystemDB(central));
        ExpectCurrent(c.layout.projects);
        EXPECT_EQ(Rows(system, "SELECT DGNAME FROM DGINFO"), QStringList{"AB120001"}); // rows kept
        EXPECT_TRUE(prompts.recorded().empty());
    }
    // The cases share one program folder, so a single look after the loop covers them all.
    EXPECT_FALSE(QFile::exists(home.file("ERRORS.LOG")));
}

TEST_F(Upgrade, AMissingProjectFileIsPassedOverOnScreenAndLogged)
{
    // Project 2 is set up in the central database but has no INDX2.MDB.
    qffixture::MakeOldCentralDb(central, {2, false, false, {1, 2}, {2}});
    EXPECT_TRUE(db::UpgradeSystemDB(central));
    // The version still reaches 5 and project 1 is upgraded in full: one absent file holds up
    // neither.
    ExpectCurrent({1});
    EXPECT_TRUE(prompts.recorded().empty());
    const QString log = ErrorLog();
    EXPECT_TRUE(log.contains(ErrorBox(jet::err::FileNotFound))) << log.toStdString();
    EXPECT_TRUE(log.contains(centralFile("INDX2.MDB"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("INDX1.MDB"))) << log.toStdString();
}

TEST_F(Upgrade, AProjectFileLockedDuringTheUpgradeGetsItsColumnsAtTheNextStart)
{
    qffixture::MakeOldCentralDb(central, {2, false, false, {1, 2}, {}});
    const QString locked = centralFile("INDX2.MDB");
    {
        // The exclusive handle lives only in this block. It must be closed before the columns of
        // the file are read below and before the second run.
        jet::Database other = jet::Database::open(locked, jet::OpenMode::Exclusive);
        EXPECT_TRUE(db::UpgradeSystemDB(central));
    }
    // The version is already 5 although INDX2.MDB lacks its columns. The second run therefore
    // cannot rely on the version number to find the work left over and has to look at the tables
    // themselves.
    EXPECT_EQ(Rows(system, "SELECT DBVERSION FROM SYSINFO"), QStringList{"5"});
    EXPECT_FALSE(Columns(locked, "INDEX1").contains("SECURELIST MEMO"));
    EXPECT_TRUE(ErrorLog().contains(locked)) << ErrorLog().toStdString();

    EXPECT_TRUE(db::UpgradeSystemDB(central)); // the next start
    ExpectCurrent({1, 2});
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(Upgrade, ATableThatHasAColumnAlreadyKeepsIt)
{
    qffixture::MakeOldCentralDb(central, {2, false, false, {1}, {}});
    const QString path = centralFile("INDX1.MDB");
    {
        jet::Database index = jet::Database::open(path, jet::OpenMode::Exclusive);
        jet::FieldDef secure{QStringLiteral("securelist"), jet::FieldType::Memo};
        // The column is added in small letters and to INDEX3 alone, so the upgrade meets one table
        // that is partly done among nine that are not.
        index.addField("INDEX3", secure);
    }
    EXPECT_TRUE(db::UpgradeSystemDB(central));
    // Names are matched without regard to case: the old spelling and place stay, no second
    // SECURELIST appears, and FULLTEXT is still added behind it.
    EXPECT_EQ(Tail(Columns(path, "INDEX3"), 3),
              (QStringList{"IFIELD1 TEXT REQUIRED ZEROLENGTH", "securelist MEMO", "FULLTEXT MEMO"}));
    EXPECT_EQ(Tail(Columns(path, "INDEX4"), 3), kIndexTableEnd);
    EXPECT_FALSE(QFile::exists(home.file("ERRORS.LOG")));
}

TEST_F(Upgrade, ACurrentDatabaseIsLeftAsItIsButForAMissingLastIdNum)
{
    ASSERT_TRUE(db::CreateSystemDB(central, "SECRET", false));
    const QStringList before = Columns(system, "PROJECTSETUP");
    EXPECT_TRUE(db::UpgradeSystemDB(central));
    EXPECT_EQ(Columns(system, "PROJECTSETUP"), before);
    EXPECT_EQ(TableNames(system),
              (QStringList{"DBINFO", "PROJECTSETUP", "USERINFO", "RIGHTSINFO", "DGINFO", "SYSINFO", "DOCSECINFO"}));
    // Six columns mean that LASTIDNUM, present from the start here, was not added again.
    EXPECT_EQ(Columns(system, "DGINFO").size(), 6);

    // Version 5, and one above it, without LASTIDNUM: only the column is added.
    for (const char* version : {"5", "7"}) {
        SCOPED_TRACE(version);
        QDir(central).removeRecursively();
        QDir().mkpath(central);
        qffixture::MakeOldCentralDb(central, {4, false, false, {1}, {}});
        // Only the number is changed, and the tables keep their version-4 form. If an upgrade step
        // ran in spite of the number, PROJECTSETUP would gain columns and the comparison below
        // would fail.
        Execute(system, QStringLiteral("UPDATE SYSINFO SET DBVERSION = %1").arg(QLatin1String(version)));
        const QStringList projectSetup = Columns(system, "PROJECTSETUP");
        EXPECT_TRUE(db::UpgradeSystemDB(central));
        // A higher version is kept as well: 7 is not set back to 5.
        EXPECT_EQ(Rows(system, "SELECT DBVERSION FROM SYSINFO"), QStringList{QLatin1String(version)});
        EXPECT_EQ(Columns(system, "PROJECTSETUP"), projectSetup);
        EXPECT_EQ(Tail(Columns(system, "DGINFO"), 1), QStringList{"LASTIDNUM MEMO REQUIRED ZEROLENGTH"});
    }
}

TEST_F(Upgrade, ALastIdNumInOtherLettersCountsAsPresent)
{
    qffixture::MakeOldCentralDb(central, {4, false, false, {}, {}});
    {
        jet::Database sys = jet::Database::open(system, jet::OpenMode::Exclusive);
        // The column is made without REQUIRED or ZEROLENGTH, so the check below can tell it from
        // one that the upgrade would add.
        sys.addField("DGINFO", jet::FieldDef{QStringLiteral("LastIdNum"), jet::FieldType::Memo});
    }
    EXPECT_TRUE(db::UpgradeSystemDB(central));
    EXPECT_EQ(Tail(Columns(system, "DGINFO"), 2), (QStringList{"LOADDATE DATETIME REQUIRED", "LastIdNum MEMO"}));
}

TEST_F(Upgrade, AbortInAReportedStepEndsWithFalseAndTheVersionUnchanged)
{
    // Without SYSINFO the version cannot be read (Ignore takes it as 1) nor written (Abort).
    qffixture::MakeOldCentralDb(central, {2, false, false, {}, {}});
    {
        jet::Database sys = jet::Database::open(system, jet::OpenMode::Exclusive);
        sys.dropTable("SYSINFO");
    }
    const QStringList before = Columns(system, "PROJECTSETUP");
    // Answers are used up in order: Ignore goes to the failed read of the version, Abort to the
    // failed write.
    prompts.answer(vbIgnore).answer(vbAbort);
    EXPECT_FALSE(db::UpgradeSystemDB(central));
    ASSERT_EQ(prompts.messageTexts().size(), 2);
    for (const QString& text : prompts.messageTexts())
        EXPECT_TRUE(text.startsWith(ErrorBox(jet::err::TableNotFound))) << text.toStdString();
    // Nothing of the upgrade may remain after the Abort, neither new PROJECTSETUP columns nor the
    // DOCSECINFO table.
    EXPECT_EQ(Columns(system, "PROJECTSETUP"), before);
    EXPECT_FALSE(TableNames(system).contains("DOCSECINFO"));
}

TEST_F(Upgrade, AMissingCentralDatabaseIsReported)
{
    // No database is made in this test, so the first open fails. One Abort ends the call without a
    // second message.
    prompts.answer(vbAbort);
    EXPECT_FALSE(db::UpgradeSystemDB(central));
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(ErrorBox(jet::err::FileNotFound)));
}

TEST_F(Upgrade, TheFormatFlagIsReadFromDbInfo)
{
    const struct {
        const char* what;
        // Runs inside the loop, after the folder has been emptied. Building the databases in the
        // table itself would let one case overwrite another.
        std::function<void()> make;
        // False is expected only where a row says so. Where the file, the table or the row is
        // absent, the flag reads as True.
        bool flag;
    } cases[] = {
        {"no file", [] {}, true},
        {"row False",
         [&] {
             qffixture::MakeOldCentralDb(central, {4, false, false, {}, {}});
         },
         false},
        {"row True",
         [&] {
             qffixture::MakeOldCentralDb(central, {4, false, true, {}, {}});
         },
         true},
        {"no row",
         [&] {
             qffixture::MakeOldCentralDb(central, {4, false, false, {}, {}});
             Execute(system, "DELETE FROM DBINFO");
         },
         true},
        {"no table",
         [&] {
             qffixture::MakeOldCentralDb(central, {4, false, false, {}, {}});
             // The database object is a temporary, so its exclusive hold ends with this statement
             // and the flag can be read afterwards.
             jet::Database::open(system, jet::OpenMode::Exclusive).dropTable("DBINFO");
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(central).removeRecursively();
        QDir().mkpath(central);
        c.make();
        EXPECT_EQ(db::ReadDB16BitFlag(central), c.flag);
    }
    // Even the missing file and the missing table are answered with the default and no message.
    EXPECT_TRUE(prompts.recorded().empty());
}

} // namespace
