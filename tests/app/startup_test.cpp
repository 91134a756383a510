// The start-up sequence as scripted runs: the answers to each question and dialog, then the
// messages shown, the splash statuses, the files made and whether the program goes on.
#include "app/instance.h"
#include "app/startup.h"
#include "core/ini.h"
#include "core/session.h"
#include "db/creators.h"
#include "platform/files/programfolder.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace qf;
using namespace qf::ui;

namespace {

// Each test queues the answers start-up will ask for, calls Main with a start mode and a recording
// set of windows, then compares messages, window events, splash statuses, files and globals with
// literal values. Questions and file dialogs are answered by PromptScript, while the admin
// password and the login come from RecordingWindows. Main leaves its results in session globals
// such as gCentralDbPath and gDB16Bit, so the fixture resets that state around a test and gives it
// a temporary home.
const QString kNotSet = QStringLiteral("The System database location has not been set.  Would you like to select the location?");
const QString kSixteen =
    QStringLiteral("Would you like to use 16-bit databases (rather than 32-bit) for use with the 16-bit version of Quillfile?");

// Records what start-up asked of the windows.
struct RecordingWindows : StartupWindows {
    // Tests compare this list whole, so a window call added, dropped or moved in start-up changes
    // the expected value. Splash texts go to a separate list, so the order between an event and a
    // status is not checked.
    QStringList events;
    QStringList statuses;
    // No value plays a cancelled password dialog. The default lets a run that creates the central
    // database get past it without set-up.
    std::optional<QString> adminPassword = QStringLiteral("FIRST PASSWORD");
    bool loginAccepted = true;

    void loadSplash(bool show) override { events << (show ? "splash shown" : "splash hidden"); }
    void setSplashStatus(const QString& text) override { statuses << text; }
    void unloadSplash() override { events << "splash unloaded"; }
    std::optional<QString> askAdminPassword() override
    {
        events << "admin password";
        return adminPassword;
    }
    bool showLoginDialog() override
    {
        events << "login";
        return loginAccepted;
    }
    // Left out of the events on purpose of comparison: a changed wait cursor does not fail a test.
    void setWaitCursor(bool) override {}
    void loadMainWindow(bool minimised) override { events << (minimised ? "main minimised" : "main shown"); }
    void unloadMainWindow() override { events << "main unloaded"; }
};

class StartupTest : public ::testing::Test {
protected:
    // Declared first because `central` is built from it during member initialisation.
    qftest::TempHome home;
    qftest::PromptScript prompts;
    RecordingWindows windows;
    // Ends with a separator, since file names are appended to it directly and gCentralDbPath is
    // compared with the whole text.
    QString central = home.file(QStringLiteral("CENTRAL")) + QLatin1Char('/');

    StartupTest()
    {
        // Only the folder is made here. A test that needs a database in it calls makeCentral.
        ResetSessionState();
        QDir().mkpath(central);
    }
    // The body runs before the members are destroyed, so the instance lock is released while the
    // temporary home still exists.
    ~StartupTest() override
    {
        ReleaseInstanceLock();
        ResetSessionState();
    }

    void makeCentral(bool sixteen = false)
    {
        // A failed ASSERT leaves just this helper: the failure is recorded, but the calling test
        // runs on.
        ASSERT_TRUE(db::CreateSystemDB(central, QStringLiteral("SECRET"), sixteen));
        // Main must start from a cleared session, so that the folder and the 16-bit flag checked
        // later come from start-up and not from the creation above.
        ResetSessionState();
    }
    void pointSettingsAt(const QString& folder) { WriteIni(QStringLiteral("GENERAL"), QStringLiteral("QFCENTRALDBLOC"), folder); }
    // Looks in the program folder only. Files in the central folder are checked by their full
    // path.
    bool exists(const QString& name) const { return QFileInfo::exists(ProgramFile(name)); }
};

TEST_F(StartupTest, NoToTheLocationQuestionEndsBeforeAnyFileIsMade)
{
    prompts.answer(vbNo);
    EXPECT_FALSE(Main(StartMode::Standalone, windows));
    EXPECT_EQ(prompts.messageTexts(), QStringList{kNotSet});
    EXPECT_EQ(prompts.recorded().front().style, vbQuestion | vbYesNo);
    // The splash is unloaded on this early way out too, and neither the login nor the main window
    // is reached.
    EXPECT_EQ(windows.events, (QStringList{"splash shown", "splash unloaded"}));
    EXPECT_EQ(windows.statuses, QStringList{status::Locating});
    EXPECT_FALSE(exists("MIGRATDB.MDB"));
    EXPECT_FALSE(exists("ZRB.INI"));
}

TEST_F(StartupTest, CancelInTheFileDialogEndsQuietlyAfterMakingTheDataFolder)
{
    // std::nullopt plays the Cancel button of the file dialog.
    prompts.answer(vbYes).answerOpenFile(std::nullopt);
    EXPECT_FALSE(Main(StartMode::Standalone, windows));
    EXPECT_EQ(prompts.messageTexts(), QStringList{kNotSet});
    // Must stop the test on failure, because the next line indexes the second record. Messages and
    // dialogs share one list in the order shown: 0 is the question, 1 the dialog.
    ASSERT_EQ(prompts.recorded().size(), 2u);
    const auto& dialog = std::get<FileDialogRequest>(prompts.recorded()[1].request);
    EXPECT_EQ(dialog.title, QStringLiteral("System Database Location"));
    EXPECT_EQ(dialog.filter, QStringLiteral("System Database|ZRBSYS.MDB"));
    EXPECT_EQ(dialog.fileName, QStringLiteral("ZRBSYS.MDB"));
    EXPECT_EQ(dialog.initialDir, ProgramFolder() + QStringLiteral("DATA/"));
    // The dialog also serves to choose a folder for a new database, so it has to accept a file
    // that does not exist.
    EXPECT_FALSE(dialog.mustExist);
    EXPECT_TRUE(QFileInfo(ProgramFolder() + QStringLiteral("DATA")).isDir());
    EXPECT_EQ(windows.events.last(), QStringLiteral("splash unloaded"));
}

TEST_F(StartupTest, CreatingTheCentralDatabaseRunsEveryStepToTheMainWindow)
{
    // No to the first folder's creation question shows the dialog again.
    const QString other = home.file(QStringLiteral("OTHER")) + QLatin1Char('/');
    QDir().mkpath(other);
    // Answers in the order asked: choose a location, first pick, no to creating there, second
    // pick, yes to creating, no to 16-bit. After ANYNAME.MDB is picked, the question names just
    // its folder.
    prompts.answer(vbYes)
        .answerOpenFile(other + QStringLiteral("ANYNAME.MDB"))
        .answer(vbNo)
        .answerOpenFile(central + QStringLiteral("ZRBSYS.MDB"))
        .answer(vbYes)
        .answer(vbNo);
    EXPECT_TRUE(Main(StartMode::Standalone, windows));
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{kNotSet, "Create the new System database in " + other + "?",
                           "Create the new System database in " + central + "?", kSixteen}));
    EXPECT_EQ(prompts.recorded().back().style, vbQuestion | vbYesNo | vbDefaultButton2); // No is the default
    EXPECT_EQ(windows.statuses,
              (QStringList{status::Locating, status::Creating, status::CreatingMigration, status::CreatingAutoLoad,
                           status::PleaseLogin, status::Loading}));
    EXPECT_EQ(windows.events, (QStringList{"splash shown", "admin password", "login", "main shown", "splash unloaded"}));
    EXPECT_TRUE(QFileInfo::exists(central + QStringLiteral("ZRBSYS.MDB")));
    EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral("ZRBSYS.MDB")));
    EXPECT_TRUE(exists("MIGRATDB.MDB"));
    EXPECT_TRUE(exists("AUTOLOAD.MDB"));
    EXPECT_FALSE(gDB16Bit);
    EXPECT_EQ(gCentralDbPath, central);
    // The settings file keeps the folder (upper-cased, as every value it holds); start-up finds it again.
    EXPECT_EQ(ReadIni("GENERAL", "QFCENTRALDBLOC", ""), central.toUpper());
    // Opens the file itself, because gDB16Bit above shows only what the session holds.
    jet::Database db = jet::Database::open(central + QStringLiteral("ZRBSYS.MDB"), jet::OpenMode::ReadOnly);
    EXPECT_FALSE(db.is16Bit());
}

TEST_F(StartupTest, ACancelledAdminPasswordEndsAsAFailedCreation)
{
    windows.adminPassword.reset();
    // The final vbOK closes the failure message. The 16-bit question comes before the password, so
    // it still needs its answer although the password is then cancelled.
    prompts.answer(vbYes).answerOpenFile(central + QStringLiteral("ZRBSYS.MDB")).answer(vbYes).answer(vbYes).answer(vbOK);
    EXPECT_FALSE(Main(StartMode::Standalone, windows));
    EXPECT_EQ(prompts.messageTexts().last(),
              QStringLiteral("The System database could not be created.  This database is required by Quillfile."));
    EXPECT_FALSE(QFileInfo::exists(central + QStringLiteral("ZRBSYS.MDB")));
    EXPECT_FALSE(exists("ZRB.INI"));
}

TEST_F(StartupTest, AnExistingCentralDatabaseAsksNothingAndGivesItsFlag)
{
    // 16-bit here and 32-bit in the letter case test below: together they show that the flag
    // follows the file.
    makeCentral(true);
    pointSettingsAt(central.chopped(1));                                        // without its separator: one is added in memory
    ASSERT_TRUE(QFile(ProgramFile("MIGRATDB.MDB")).open(QIODevice::WriteOnly)); // stands for an existing one
    EXPECT_TRUE(Main(StartMode::Standalone, windows));
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_TRUE(gDB16Bit);
    EXPECT_EQ(gCentralDbPath, central);
    // Compared with the run that creates everything, Creating and CreatingMigration are absent
    // because both files exist. AUTOLOAD.MDB does not, so its status remains.
    EXPECT_EQ(windows.statuses, (QStringList{status::Locating, status::CreatingAutoLoad, status::PleaseLogin, status::Loading}));
    // The placeholder was made with 0 bytes, so a size above 0 would mean start-up had written a
    // database over it.
    EXPECT_EQ(QFileInfo(ProgramFile("MIGRATDB.MDB")).size(), 0);                       // left alone
    EXPECT_EQ(ReadIni("GENERAL", "QFCENTRALDBLOC", ""), central.chopped(1).toUpper()); // not rewritten
}

// A copy whose file names lost their letter case is opened under the names it holds.
TEST_F(StartupTest, ACentralDatabaseInAnyLetterCaseIsOpenedUnderTheNameFound)
{
    makeCentral(false);
    ASSERT_TRUE(QFile::rename(central + QStringLiteral("ZRBSYS.MDB"), central + QStringLiteral("zrbsys.mdb")));
    pointSettingsAt(central);
    EXPECT_TRUE(Main(StartMode::Standalone, windows));
    EXPECT_TRUE(prompts.recorded().empty()) << prompts.messageTexts().join(" / ").toStdString();
    EXPECT_FALSE(gDB16Bit) << "the flag was read from the file";
    EXPECT_EQ(SystemDbFile(), central + QStringLiteral("zrbsys.mdb"));
    // Works only where the file system tells letter case apart; elsewhere the renamed file would
    // answer to the old name as well.
    EXPECT_FALSE(QFileInfo::exists(central + QStringLiteral("ZRBSYS.MDB"))) << "no second file was made";
}

TEST_F(StartupTest, AFolderWithoutTheCentralDatabaseLeadsToTheLocationQuestion)
{
    // Has no trailing separator, yet the expected message reads "/ZRBSYS.MDB" after it: start-up
    // adds one before building the file name.
    const QString empty = home.file(QStringLiteral("EMPTY"));
    QDir().mkpath(empty);
    // Stored in the settings file, so the session reset inside makeCentral does not undo it.
    pointSettingsAt(empty);
    makeCentral();
    // Any file picked in the folder that holds the central database accepts that folder.
    prompts.answer(vbYes).answerOpenFile(central + QStringLiteral("WHATEVER.TXT"));
    // No creation question is scripted: the database already stands in the picked folder, so
    // WHATEVER.TXT counts only for its path.
    EXPECT_TRUE(Main(StartMode::Standalone, windows));
    // Guards first() below, which must not be called on an empty list.
    ASSERT_FALSE(prompts.messageTexts().isEmpty());
    // The settings file holds the folder upper-cased; the message names the folder as it is found.
    EXPECT_EQ(prompts.messageTexts().first(),
              "The System database could not be located at " + empty + "/ZRBSYS.MDB.  Would you like to select the location?");
    EXPECT_EQ(gCentralDbPath, central);
    // Here the stored folder is replaced, because start-up had to ask for another one.
    EXPECT_EQ(ReadIni("GENERAL", "QFCENTRALDBLOC", ""), central.toUpper());
}

TEST_F(StartupTest, ACancelledLoginEndsTheProgram)
{
    makeCentral();
    pointSettingsAt(central);
    windows.loginAccepted = false;
    EXPECT_FALSE(Main(StartMode::Standalone, windows));
    // No "admin password" event, since nothing is created, and the main window is never loaded.
    EXPECT_EQ(windows.events, (QStringList{"splash shown", "login", "splash unloaded"}));
}

TEST_F(StartupTest, TheAutomationStartHidesTheSplashSkipsTheLoginAndMinimises)
{
    makeCentral();
    pointSettingsAt(central);
    EXPECT_TRUE(Main(StartMode::Automation, windows));
    // The splash call is still made, with false. loginAccepted stays true, so the missing "login"
    // shows that the dialog was not asked at all.
    EXPECT_EQ(windows.events, (QStringList{"splash hidden", "main minimised", "splash unloaded"}));
    EXPECT_TRUE(CurrentUser.gUserName.isEmpty());
}

TEST_F(StartupTest, AFailedUpgradeEndsTheProgram)
{
    makeCentral();
    pointSettingsAt(central);
    // A central database the layer cannot read: the upgrade reports it and Abort ends start-up.
    QFile::remove(central + QStringLiteral("ZRBSYS.MDB"));
    // The file has to exist under its usual name, or start-up would ask for the location and not
    // get as far as the upgrade.
    QFile f(central + QStringLiteral("ZRBSYS.MDB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    // Closing flushes the bytes, so Main finds the full 4096 on opening the file.
    f.close();
    prompts.answer(vbAbort);
    EXPECT_FALSE(Main(StartMode::Standalone, windows));
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    // Only the number and its prefix are fixed; the wording after them may change without failing
    // the test.
    EXPECT_TRUE(prompts.messageTexts().first().startsWith(QStringLiteral("Error 3343: ")));
    // The upgrade comes before the login, so nobody is asked to log in to a database that cannot
    // be read.
    EXPECT_FALSE(windows.events.contains(QStringLiteral("login")));
    EXPECT_EQ(windows.events.last(), QStringLiteral("splash unloaded"));
}

TEST_F(StartupTest, ASecondInstanceIsToldAndEndsBeforeAnyWindow)
{
    // Another running program holds the lock in the program folder.
    const QByteArray lock = QFile::encodeName(ProgramFile("QUILLFILE.LCK"));
    // flock belongs to the open file description, not the process, so this separate open conflicts
    // with the program's own lock just as another process would.
    const int fd = ::open(lock.constData(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes the test fail at once rather than hang if the lock is already taken.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    prompts.answer(vbOK);
    // The descriptor has to stay open until Main returns, because closing it gives up the lock.
    EXPECT_FALSE(Main(StartMode::Standalone, windows));
    ::close(fd);
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Quillfile is already running on this computer.")});
    EXPECT_EQ(prompts.recorded().front().style, vbInformation | vbOKOnly);
    EXPECT_TRUE(windows.events.isEmpty());
}

} // namespace
