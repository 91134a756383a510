// The unattended pass and its list: when a watched folder is due, which control file it is found
// by, which rows a pass loads and updates, the list's row texts, adding and removing folders.
#include "fixtures/loadsources.h"
#include "load/autoload.h"
#include "load/loadfiles.h"
#include "load_support.h"
#include "platform/files/fileio.h"
#include <QFile>

using namespace loadtest;
namespace ui = qf::ui;

namespace {

// The text must match the format exactly, otherwise the result is an invalid date. It is taken as
// local time.
QDateTime At(const char* text) { return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Sets the modification time that decides whether a control file is due. The file has to be open
// for its time to be set, and a failed ASSERT leaves only this helper, not the test.
void SetStamp(const QString& path, const QDateTime& when)
{
    QFile f(qf::HostPathOf(path));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Takes the place of the screen during a pass and keeps the texts it is given.
class NoView final : public qf::AutoRunView {
public:
    QStringList statuses, paths;
    void SetStatus(const QString& text) override { statuses << text; }
    void SetAutoPath(const QString& text) override { paths << text; }
};

class AutoLoadTest : public LoadTest {
protected:
    // Each row reads PATH|LASTLOAD|LASTRESULT. The order by LOADID makes rows[0] the first folder
    // written to the list.
    QStringList ListRows()
    {
        return FileRows(qf::AutoLoadDbFile(),
                        QStringLiteral("SELECT PATH, LASTLOAD, LASTRESULT FROM AUTOLOADDB ORDER BY LOADID"));
    }
};

} // namespace

TEST(AutoLoadDue, TheControlFileMustBeNewerThanTheLastLoadAndAfterASuccessThanTheLastRun)
{
    const struct {
        // The file time is compared with the last load first, and no result can make up for a file
        // that is not newer. The last run counts only after a success (1). In the date columns,
        // 9999-12-31 stands for never run and 1001-01-01 for never loaded.
        const char* file;
        const char* lastLoad;
        qint16 lastResult;
        const char* lastRun;
        bool due;
    } cases[] = {
        {"2026-03-03 10:15:30", "2026-03-03 10:15:30", 0, "9999-12-31 00:00:00", false},
        {"2026-03-03 10:15:31", "2026-03-03 10:15:30", 0, "9999-12-31 00:00:00", true},
        {"2026-03-03 10:15:29", "2026-03-03 10:15:30", 2, "2026-01-01 00:00:00", false},
        {"2026-03-03 09:00:00", "2026-03-03 00:00:00", 0, "9999-12-31 00:00:00", true},  // a date-only LOADDATE
        {"2026-03-03 09:00:00", "2026-03-03 00:00:00", 1, "2026-03-03 09:05:00", false}, // run since, and it succeeded
        {"2026-03-03 09:00:00", "2026-03-03 00:00:00", 2, "2026-03-03 09:05:00", true},  // run since, but it failed
        {"2026-03-03 09:10:00", "2026-03-03 00:00:00", 1, "2026-03-03 09:05:00", true},  // changed after the run
        {"2026-03-03 09:00:00", "1001-01-01 00:00:00", 0, "9999-12-31 00:00:00", true},  // never loaded
    };
    // Rows five and six differ only in the result. The file of 09:00 is newer than the load date
    // and older than the run of 09:05, so success leaves it alone and failure makes it due again.
    for (const auto& c : cases)
        EXPECT_EQ(qf::AutoLoadDue(At(c.file), At(c.lastLoad), c.lastResult, At(c.lastRun)), c.due)
            << c.file << " " << c.lastLoad << " " << c.lastResult << " " << c.lastRun;
    // Parts of a second do not count.
    EXPECT_FALSE(
        qf::AutoLoadDue(At("2026-03-03 10:15:30").addMSecs(900), At("2026-03-03 10:15:30"), 0, At("9999-12-31 00:00:00")));
}

TEST(AutoLoadList, RowTexts)
{
    // The same far date that the list stores for a folder without a run; it is shown as Never.
    const QDateTime never(QDate(9999, 12, 31), QTime(0, 0));
    EXPECT_EQ(qf::AutoLoadRowText(1, QStringLiteral("C:\\A\\"), never, 0), QStringLiteral("1\tC:\\A\\\tNever\tN/A"));
    EXPECT_EQ(qf::AutoLoadRowText(2, QStringLiteral("B"), At("2026-03-03 14:05:09"), 1),
              QStringLiteral("2\tB\t03/03/2026 14:05:09\tSuccess"));
    // Section 3 is the fourth column, the result, as the columns are counted from 0.
    EXPECT_EQ(qf::AutoLoadRowText(3, QStringLiteral("B"), At("2026-03-03 14:05:09"), 2).section(u'\t', 3),
              QStringLiteral("Fail"));
    EXPECT_EQ(qf::AutoLoadRowText(3, QStringLiteral("B"), At("2026-03-03 14:05:09"), 3).section(u'\t', 3),
              QStringLiteral("Cancelled"));
    // A result outside the known ones gives an empty column, not an error.
    EXPECT_EQ(qf::AutoLoadRowText(3, QStringLiteral("B"), At("2026-03-03 14:05:09"), 7).section(u'\t', 3), QString());
    // A group's subfolder is cut off to get back to the watched folder. The name and its separator
    // make 8 characters, compared without regard to case, and either kind of slash will do.
    EXPECT_EQ(qf::WatchedFolderOf(QStringLiteral("E:\\BATCH\\datagrp\\")), QStringLiteral("E:\\BATCH\\"));
    EXPECT_EQ(qf::WatchedFolderOf(QStringLiteral("/q/OrbiSet/")), QStringLiteral("/q/"));
    EXPECT_EQ(qf::WatchedFolderOf(QStringLiteral("/q/MYDATAGRP/")), QStringLiteral("/q/MY")); // its last 8 characters
    // The last 8 characters are "q/GROUP/", which is neither subfolder name, so the path comes
    // back unchanged.
    EXPECT_EQ(qf::WatchedFolderOf(QStringLiteral("/q/GROUP/")), QStringLiteral("/q/GROUP/"));
}

TEST_F(AutoLoadTest, AFolderIsFoundByItsFirstControlFile)
{
    const QString both = GroupFolder(QStringLiteral("BOTH"));
    // Both files lie in one folder to show the order of the search: DATAGRP.MDB wins over
    // COLDGRP.DAT. One byte of content is enough because only the names are looked at.
    for (const char* name : {"coldgrp.dat", "Datagrp.mdb"}) qf::WriteFileBytes(both + u'/' + QLatin1String(name), "x");
    EXPECT_EQ(qf::FindAutoLoadControlFile(both), qf::AddTrailingBackslash(both) + QStringLiteral("DATAGRP.MDB"));
    // SUB itself holds no control file, so the search has to go on into its DATAGRP subfolder.
    const QString sub = GroupFolder(QStringLiteral("SUB/Datagrp"));
    qf::WriteFileBytes(sub + QStringLiteral("/COLDGRP.DAT"), "x");
    EXPECT_EQ(qf::FindAutoLoadControlFile(home.file(QStringLiteral("SUB"))),
              home.file(QStringLiteral("SUB/DATAGRP/COLDGRP.DAT")));
    EXPECT_EQ(qf::FindAutoLoadControlFile(home.file(QStringLiteral("NOWHERE"))), QString());

    // The names they are registered under, an external group's from its DG= line.
    qffixture::ExternalSource external;
    // The key and the name are both in small letters, yet the name comes back in capitals.
    external.groupLine = QStringLiteral("dg=extg0042");
    EXPECT_EQ(qf::fAutoRun_ReadDGName(qffixture::WriteExternalGroup(GroupFolder(QStringLiteral("EXT")), external)),
              QStringLiteral("EXTG0042"));
    qffixture::ColdSource cold;
    EXPECT_EQ(qf::fAutoRun_ReadDGName(qffixture::WriteColdGroup(GroupFolder(QStringLiteral("COLD")), cold)),
              QStringLiteral("COLD0001"));
}

TEST_F(AutoLoadTest, APassLoadsTheDueFoldersOnlyAndStopsAtACancelledLoad)
{
    // Taken once, so that all stamps below keep their distances however long the setup takes.
    const QDateTime now = QDateTime::currentDateTime();
    qffixture::ColdSource cold;
    const QString coldFile = qffixture::WriteColdGroup(GroupFolder(QStringLiteral("COLD")), cold);
    qffixture::ExternalSource external;
    const QString extFile = qffixture::WriteExternalGroup(GroupFolder(QStringLiteral("EXT")), external);
    qffixture::ExternalSource old;
    old.groupLine = QStringLiteral("DG=OLDG0001");
    const QString oldFile = qffixture::WriteExternalGroup(GroupFolder(QStringLiteral("OLD")), old);
    qffixture::ExternalSource last;
    last.groupLine = QStringLiteral("DG=LAST0001");
    qffixture::WriteExternalGroup(GroupFolder(QStringLiteral("LAST")), last);
    // EXT changed 60 seconds ago and was registered 120 seconds ago, so it is due. OLD changed an
    // hour ago and was registered 60 seconds ago, so it is not, even though its last result in the
    // list is a failure.
    SetStamp(qf::FileInFolder(qf::ControlFileFolder(extFile), QStringLiteral("DATAGRP.EXT")), now.addSecs(-60));
    SetStamp(qf::FileInFolder(qf::ControlFileFolder(oldFile), QStringLiteral("DATAGRP.EXT")), now.addSecs(-3600));
    // EXTG0042 was registered before its file changed, OLDG0001 after.
    for (const auto& [name, when] : {std::pair{"EXTG0042", now.addSecs(-120)}, std::pair{"OLDG0001", now.addSecs(-60)}})
        Exec(QStringLiteral("INSERT INTO DGINFO (DGNAME, ASSOCPROJS, DGPATH, DGTYPE, LOADDATE, LASTIDNUM) VALUES ('%1', ',1,', "
                            "'X', 5, '%2', 'X')")
                 .arg(QLatin1String(name), when.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"))));
    const QDateTime earlier(QDate(2020, 1, 2), QTime(3, 4, 5));
    // Entries given without a date and result count as never run. MISSING names a folder that does
    // not exist, and it stands before EXT to prove that the pass goes on after it.
    qffixture::WriteAutoLoadList(qf::AutoLoadDbFile(),
                                 {{home.file(QStringLiteral("COLD"))},
                                  {home.file(QStringLiteral("MISSING"))},
                                  {home.file(QStringLiteral("OLD")), earlier, 2},
                                  {home.file(QStringLiteral("EXT")) + u'/'},
                                  {home.file(QStringLiteral("LAST"))}});
    QStringList loaded;
    NoView view;
    qf::fAutoRun_CheckPaths(view, [&](const QString& control) {
        loaded << control;
        // The path was appended just above, so the size is 1 during the first load. COLD thus
        // succeeds and EXT is cancelled.
        return qint16(loaded.size() == 1 ? qf::autoRunSuccess : qf::autoRunCancelled);
    });
    EXPECT_EQ(loaded, (QStringList{coldFile, extFile})); // LAST is not reached
    const QStringList rows = ListRows();
    // The rows are read by index below, so a wrong count must stop the test here.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("|1"))) << rows[0].toStdString();
    // A load that was run replaces the far date with its own time.
    EXPECT_FALSE(rows[0].contains(QStringLiteral("9999"))) << rows[0].toStdString();
    // A folder without a control file keeps its date and its result, and the empty log checked at
    // the end shows that it is no error either.
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("12/31/9999|0"))) << rows[1].toStdString();
    // A folder that is not due keeps its earlier run and its failure; the pass writes only the
    // rows it loaded.
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral("1/2/2020 3:04:05 AM|2"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[3].endsWith(QStringLiteral("|3"))) << rows[3].toStdString();
    EXPECT_TRUE(rows[4].endsWith(QStringLiteral("12/31/9999|0"))) << rows[4].toStdString();
    EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join(u'\n').toStdString();
}

TEST_F(AutoLoadTest, FoldersAreAddedOnceAndRemovedByTheirNumber)
{
    qffixture::WriteAutoLoadList(qf::AutoLoadDbFile(), {});
    const QString folder = home.file(QStringLiteral("Watched"));
    qf::AddAutoLoadPath(folder);
    // A closing slash, capitals and leading spaces must all be recognized as the folder already in
    // the list.
    for (const QString& again : {folder + u'/', folder.toUpper(), QStringLiteral("  ") + folder}) {
        // Clears the messages of the round before, so the comparison sees only the one from this
        // call.
        prompts.reset();
        prompts.answer(ui::vbOK);
        qf::AddAutoLoadPath(again);
        EXPECT_EQ(prompts.messageTexts(),
                  QStringList{QStringLiteral("The path ") + qf::AddTrailingBackslash(again) +
                              QStringLiteral(" is already configured for Auto-Load.")});
    }
    // The three refused tries left a single row. It holds the path as first typed, with the slash
    // added.
    EXPECT_EQ(qf::ReadAutoLoadRows(), QStringList{QStringLiteral("1\t") + folder + QStringLiteral("/\tNever\tN/A")});
    qf::AddAutoLoadPath(home.file(QStringLiteral("Second")));
    // Removing number 2 leaves 1 as the largest, so the next folder gets 2 again. A number may
    // therefore pass to another folder and does not identify one for good.
    qf::RemoveAutoLoadPath(2);
    qf::AddAutoLoadPath(home.file(QStringLiteral("Third")));
    EXPECT_EQ(qf::ReadAutoLoadRows().last().section(u'\t', 0, 0), QStringLiteral("2")); // the largest number again
    prompts.reset();
    prompts.answer(ui::vbOK);
    // No row has number 9, so nothing is removed and the user is told.
    qf::RemoveAutoLoadPath(9);
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Unable to delete LoadID 9.")});
}
