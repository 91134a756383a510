// The desktop mail client hand-off: the attachments copied under their names into a message
// folder of their own, xdg-email run with the body and the copies, old message folders removed.
#include "platform/mail/handoff.h"
#include "platform/error.h"
#include "platform/files/fileio.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

namespace qf::mail {

// Prepares a message for xdg-email and later clears away what that left on disk.
// HandToDesktopClient gives each message a folder named by a fresh UUID, so equal display names in
// different messages do not collide. It fills the folder with copies while building the argument
// list, then waits for the program to end. The folder outlives the call; RemoveOldMessageFolders
// deletes it by age.
QString HandToDesktopClient(const MailMessage& message, const QString& messagesFolder)
{
    const QString root = HostPathOf(messagesFolder);
    const QString folder = root + QStringLiteral("/") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().mkpath(folder)) throw QfError(fileerr::PathFileAccess, QStringLiteral("Path/File access error"));
    QStringList args{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty()) args << QStringLiteral("--subject") << message.subject;
    args << QStringLiteral("--body") << message.note;
    for (const QString& cc : message.cc) args << QStringLiteral("--cc") << cc;
    for (const MailAttachment& a : message.attachments) {
        const QString copy = folder + QStringLiteral("/") + a.displayName;
        CopyFileTo(a.path, copy);
        args << QStringLiteral("--attach") << copy;
    }
    // The recipients are xdg-email's positional arguments, so they follow the options.
    args << message.to;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) throw QfError(fileerr::FileNotFound, QStringLiteral("File not found: xdg-email"));
    QProcess run;
    run.start(program, args);
    // Waits up to 60 seconds; a program that did not start also makes waitForFinished false. The
    // copies already made stay in the folder after this failure.
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        throw QfError(fileerr::DeviceIO, QStringLiteral("The desktop's mail client could not be started."));
    return folder;
}

// When the folder's path cannot be resolved, the cleanup ends quietly instead of raising.
void RemoveOldMessageFolders(const QString& messagesFolder, const QDateTime& now)
{
    QString root;
    try {
        root = HostPathOf(messagesFolder);
    } catch (const QfError&) {
        return;
    }
    const QFileInfoList folders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Exactly 86400 seconds is kept, 86401 is removed; a time later than now gives a negative
    // count and is kept.
    for (const QFileInfo& f : folders)
        if (f.lastModified().secsTo(now) > 24 * 3600) QDir(f.absoluteFilePath()).removeRecursively();
}

} // namespace qf::mail
