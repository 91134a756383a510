// The start-up sequence of the program and its own error rule: file errors lead to the location
// question, a cancelled file dialog ends quietly, anything else goes to the Abort/Retry/Ignore box.
#include "app/startup.h"
#include "app/instance.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/ini.h"
#include "core/session.h"
#include "core/settings.h"
#include "db/creators.h"
#include "db/upgrade.h"
#include "platform/files/paths.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompts.h"
#include <QDir>
#include <QFileInfo>
#include <functional>

namespace qf {

namespace {

using namespace qf::ui;

// The central database's name as messages and the file dialog show it.
const QString kSystemDb = QStringLiteral("ZRBSYS.MDB");

// Leaves the sequence: the program ends.
struct EndProgram {};

// Numbers that step() answers with the location question instead of the error box. A number
// outside the list, such as 54, goes on to the later checks there.
bool isFileError(long n)
{
    static const long numbers[] = {52, 53, 57, 68, 71, 75, 76};
    for (long f : numbers)
        if (f == n) return true;
    return false;
}

// A path that ResolvePath cannot resolve counts as absent. An existing folder passes too, since
// QFileInfo::exists does not tell files from folders.
bool exists(const QString& path)
{
    const auto resolved = ResolvePath(path);
    return resolved && QFileInfo::exists(*resolved);
}

// One run of the sequence. question_ carries the location question from the locating step to
// locate(); the two loaded flags tell end() which windows it has to unload.
class Sequence {
public:
    Sequence(StartMode mode, StartupWindows& w)
        : mode_(mode),
          w_(w)
    {}
    bool run();

private:
    StartMode mode_;
    StartupWindows& w_;
    QString question_;
    bool splashLoaded_ = false;
    bool mainLoaded_ = false;

    // Runs one step under start-up's error rule.
    void step(const std::function<void()>& body);
    // The way out from any depth: unloads what is loaded, the main window before the splash, then
    // throws EndProgram, which run() turns into false. Code after a call to it can rely on the
    // tested condition.
    [[noreturn]] void end()
    {
        if (mainLoaded_) w_.unloadMainWindow();
        if (splashLoaded_) w_.unloadSplash();
        throw EndProgram{};
    }
    // Reads gCentralDbPath at the moment of the call, so the path has to be set before the text is
    // built.
    QString notLocatedText() const
    {
        return QStringLiteral("The System database could not be located at ") + gCentralDbPath + kSystemDb +
            QStringLiteral(".  Would you like to select the location?");
    }
    void locate();
    void makeWorkstationDb(const QString& name, const QString& statusText, const QString& failure,
                           bool (*create)(const QString&));
};

// Returns when the body succeeded, when its error was ignored, or when a file error was turned
// into question_. A normal return therefore does not prove that the body finished; results that
// matter start as false outside it and are tested afterwards.
void Sequence::step(const std::function<void()>& body)
{
    for (;;) {
        try {
            body();
            return;
        } catch (const EndProgram&) {
            // A body may itself reach end(), as makeWorkstationDb does; that exit has to travel on
            // to run().
            throw;
        } catch (const QfError& e) {
            // Error number 0 ends the step without a message.
            if (e.number() == 0) return;
            if (isFileError(e.number())) {
                question_ = notLocatedText();
                return;
            }
            if (e.number() == kCommonDialogCancel) end();
            switch (ReportError(e.number(), e.description())) {
            // Goes round the for loop and runs the body again from its start, so a body has to
            // bear being repeated.
            case ErrRetry: continue;
            case ErrIgnore: return;
            default: end();
            }
        }
    }
}

// Expects question_ to be filled. It returns only with a folder that holds the database, found or
// just created; every refusal leaves through end().
void Sequence::locate()
{
    if (MsgBox(question_, vbQuestion | vbYesNo) == vbNo) end();
    QString dataFolder = ProgramFolder() + QStringLiteral("DATA");
    step([&] {
        if (!QFileInfo(dataFolder).isDir() && !QDir().mkpath(dataFolder))
            throw QfError(fileerr::PathFileAccess, QStringLiteral("Path/File access error"));
    });
    FileDialogRequest dialog;
    dialog.title = QStringLiteral("System Database Location");
    dialog.initialDir = AddTrailingBackslash(dataFolder);
    dialog.fileName = kSystemDb;
    dialog.filter = QStringLiteral("System Database|ZRBSYS.MDB");
    // Lets the user name a file that is not there yet, which is how a folder for a new database is
    // picked. Only the folder of the answer counts; the typed file name is dropped.
    dialog.mustExist = false;
    QString folder;
    for (;;) {
        const std::optional<QString> chosen = prompts().openFile(dialog);
        if (!chosen) end(); // Cancel ends quietly
        folder = AddTrailingBackslash(QFileInfo(*chosen).absolutePath());
        if (exists(SystemDbFileIn(folder))) break;
        // No opens the file dialog again, so another folder can be tried.
        if (MsgBox(QStringLiteral("Create the new System database in ") + folder + QStringLiteral("?"), vbQuestion | vbYesNo) ==
            vbNo)
            continue;
        w_.setSplashStatus(status::Creating);
        gCentralDbPath = folder;
        // gDB16Bit is still true from run(), so only No, the preselected button, has to change it.
        if (MsgBox(
                QStringLiteral(
                    "Would you like to use 16-bit databases (rather than 32-bit) for use with the 16-bit version of Quillfile?"),
                vbQuestion | vbYesNo | vbDefaultButton2) == vbNo)
            gDB16Bit = false;
        const std::optional<QString> password = w_.askAdminPassword();
        // A cancelled password prompt skips the creation and ends with the same message as a
        // failed one.
        if (!password || !db::CreateSystemDB(folder, *password, gDB16Bit)) {
            MsgBox(QStringLiteral("The System database could not be created.  This database is required by ") + ProductName() +
                       QStringLiteral("."),
                   vbExclamation | vbOKOnly);
            end();
        }
        break;
    }
    // Reached only once the database exists, so an abandoned search leaves the stored location as
    // it was.
    WriteIni(QStringLiteral("GENERAL"), QStringLiteral("QFCENTRALDBLOC"), folder);
    gCentralDbPath = folder;
}

// An existing file is left untouched. An error thrown by `create` goes to the step() around the
// call, where Retry starts again with the existence test.
void Sequence::makeWorkstationDb(const QString& name, const QString& statusText, const QString& failure,
                                 bool (*create)(const QString&))
{
    const QString path = ProgramFile(name);
    if (exists(path)) return;
    w_.setSplashStatus(statusText);
    if (!create(path)) {
        MsgBox(failure, vbExclamation | vbOKOnly);
        end();
    }
}

bool Sequence::run()
{
    gDB16Bit = true;
    // Tested before any window is loaded, so a plain return is enough here.
    if (!AcquireInstanceLock()) {
        MsgBox(AlreadyRunningMessage(ProductName()), vbInformation | vbOKOnly);
        return false;
    }
    try {
        step([&] {
            w_.loadSplash(mode_ == StartMode::Standalone);
            // Set only after loadSplash returned, so end() does not unload a splash that failed to
            // load.
            splashLoaded_ = true;
        });
        step([&] { w_.setSplashStatus(status::Locating); });
        step([&] {
            // Retry can repeat this body, and a question left from the earlier attempt would
            // wrongly call locate().
            question_.clear();
            const QString stored = ReadIni(QStringLiteral("GENERAL"), QStringLiteral("QFCENTRALDBLOC"), QString()).trimmed();
            if (stored.isEmpty()) {
                gCentralDbPath.clear();
                question_ =
                    QStringLiteral("The System database location has not been set.  Would you like to select the location?");
                return;
            }
            // The settings file keeps what the user chose; the folder's own spelling is found here.
            const QString withSeparator = AddTrailingBackslash(stored);
            // An unresolvable folder keeps its stored spelling, so the question can still name it.
            gCentralDbPath = ResolvePath(withSeparator).value_or(withSeparator);
            if (!exists(SystemDbFile())) question_ = notLocatedText();
        });
        if (!question_.isEmpty()) locate();
        // Runs after locate(), when the folder is settled, and lets the database's own flag
        // replace the value assumed so far.
        step([&] { gDB16Bit = db::ReadDB16BitFlag(gCentralDbPath); });
        bool upgraded = false;
        step([&] { upgraded = db::UpgradeSystemDB(gCentralDbPath); });
        // Also taken when an error in the upgrade was ignored, because `upgraded` then stays
        // false.
        if (!upgraded) end();
        step([&] {
            makeWorkstationDb(QStringLiteral("MIGRATDB.MDB"), status::CreatingMigration,
                              QStringLiteral("Unable to create the migration database."), &db::CreateMigrateDB);
        });
        step([&] {
            makeWorkstationDb(QStringLiteral("AUTOLOAD.MDB"), status::CreatingAutoLoad,
                              QStringLiteral("Unable to create the Auto-Load database."), &db::CreateAutoLoadDB);
        });
        step([&] { w_.setSplashStatus(status::PleaseLogin); });
        // Under Automation no login is asked for here.
        if (mode_ == StartMode::Standalone) {
            bool loggedIn = false;
            step([&] { loggedIn = w_.showLoginDialog(); });
            if (!loggedIn) end();
        }
        step([&] { w_.setWaitCursor(true); });
        step([&] { LoadSettings(); });
        step([&] { w_.setSplashStatus(status::Loading); });
        step([&] {
            w_.loadMainWindow(mode_ == StartMode::Automation);
            mainLoaded_ = true;
        });
        // Until this succeeds both flags are true, so an Abort here unloads the main window and
        // then the splash.
        step([&] {
            w_.unloadSplash();
            splashLoaded_ = false;
        });
        return true;
    } catch (const EndProgram&) {
        return false;
    }
}

} // namespace

bool Main(StartMode mode, StartupWindows& windows)
{
    Sequence s(mode, windows);
    return s.run();
}

} // namespace qf
