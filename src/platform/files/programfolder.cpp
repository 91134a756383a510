// Finding the program folder: QUILLFILE_HOME, else the executable's folder when it is writable,
// else the user's data folder for the program (created when missing).
#include "platform/files/programfolder.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qf {
namespace {

QString WithSeparator(QString folder)
{
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith('/')) folder += '/';
    return folder;
}

} // namespace

QString ProgramFolder()
{
    // Looked up on every call: tests point QUILLFILE_HOME at a fresh folder per test.
    const QString home = qEnvironmentVariable("QUILLFILE_HOME");
    if (!home.isEmpty()) return WithSeparator(home);

    if (QCoreApplication::instance()) {
        const QString exeFolder = QCoreApplication::applicationDirPath();
        if (!exeFolder.isEmpty() && QFileInfo(exeFolder).isWritable()) return WithSeparator(exeFolder);
    }

    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return WithSeparator(data);
}

QString ProgramFile(const QString& name) { return ProgramFolder() + name; }

} // namespace qf
