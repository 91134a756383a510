// The single-instance lock: an advisory lock (flock) on a file of the program folder, held on an
// open descriptor for the life of the process, so the system frees it however the program ends.
#include "app/instance.h"
#include "platform/files/programfolder.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qf {
namespace {

int heldLock = -1; // descriptor whose lock this process holds; -1 none

enum class LockOutcome { Taken, HeldElsewhere, NoFile };

// Opens (creating when missing) and locks the file without waiting. The descriptor is not passed
// on to programs this one starts (an opened document's viewer must not keep the lock alive).
LockOutcome TryLock(const QString& path, int& fd)
{
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return LockOutcome::NoFile;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockOutcome::Taken;
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    fd = -1;
    return busy ? LockOutcome::HeldElsewhere : LockOutcome::NoFile;
}

// The lock file in the user's runtime folder for a program folder that cannot hold its own.
QString RuntimeLockPath()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) return {};
    const QString folder = ProgramFolder();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray key =
        QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return QDir(runtime).filePath(QStringLiteral("quillfile-") + QString::fromLatin1(key) + QStringLiteral(".lck"));
}

} // namespace

bool AcquireInstanceLock()
{
    if (heldLock >= 0) return true;
    int fd = -1;
    switch (TryLock(ProgramFile(QStringLiteral("QUILLFILE.LCK")), fd)) {
    case LockOutcome::Taken: heldLock = fd; return true;
    case LockOutcome::HeldElsewhere: return false;
    case LockOutcome::NoFile: break;
    }
    const QString fallback = RuntimeLockPath();
    if (fallback.isEmpty()) return true;
    switch (TryLock(fallback, fd)) {
    case LockOutcome::Taken: heldLock = fd; return true;
    case LockOutcome::HeldElsewhere: return false;
    case LockOutcome::NoFile: break;
    }
    // Nowhere to keep a lock: a second instance cannot be recognised, and refusing every start
    // would be worse than letting this one run.
    return true;
}

void ReleaseInstanceLock()
{
    if (heldLock < 0) return;
    ::close(heldLock); // closing the descriptor releases its lock
    heldLock = -1;
}

QString AlreadyRunningMessage(const QString& productName)
{
    return productName + QStringLiteral(" is already running on this computer.");
}

} // namespace qf
