// RepairDB: copy the shared file to REPAIR.MDB in the program folder, repair the copy, and let it
// take the shared file's place in one rename, holding the shared file exclusively all the while.
#include "db/repair.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "platform/files/programfolder.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace qf::db {

namespace {

const QString kProcedure = QStringLiteral("RepairDB");

enum class Failure { Copy, Repair };

void Tell(const QString& fileName, Failure failure)
{
    const QString tail = failure == Failure::Copy
        ? QStringLiteral(" database could not be copied.  Please make sure it is not in use by another user or application.")
        : QStringLiteral(" database could not be repaired.");
    SharedMsgBox(kProcedure, QStringLiteral("The ") + fileName + tail, ui::vbExclamation | ui::vbOKOnly, ui::vbOK);
}

void RemoveWorkingFiles()
{
    QFile::remove(ProgramFile(QStringLiteral("REPAIR.MDB")));
    QFile::remove(ProgramFile(QStringLiteral("REPAIR.LDB")));
}

// A file the layer refuses to open as a database at all cannot be repaired either; anything else
// that keeps the lock from us (another user, a missing file, no access) is a copy failure.
Failure LockFailure(long number)
{
    return number == jet::err::CannotOpen || number == jet::err::UnrecognizedFormat ? Failure::Repair : Failure::Copy;
}

// A normal file: what the shared file allowed, and writable by its owner.
QFile::Permissions NormalPermissions(const QString& path)
{
    return QFileInfo(path).permissions() | QFile::ReadOwner | QFile::WriteOwner;
}

// Copies the repaired file next to the shared one and renames it over the shared one, so a failure
// at any point leaves the shared file as it was.
bool Replace(const QString& repaired, const QString& shared)
{
    // The name does not end in ".MDB", so the dialog never lists it.
    const QString staged = shared + QStringLiteral(".REPAIRED");
    QFile::remove(staged);
    if (!QFile::copy(repaired, staged)) return false;
    const bool placed = QFile::setPermissions(staged, NormalPermissions(shared)) &&
        std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(shared).constData()) == 0;
    if (!placed) QFile::remove(staged);
    return placed;
}

} // namespace

QStringList RepairableDatabases(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.MDB")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool RepairDB(const QString& folder, const QString& fileName)
{
    const QString shared = FileInFolder(folder, fileName);
    const QString working = ProgramFile(QStringLiteral("REPAIR.MDB"));
    RemoveWorkingFiles();

    // Held from before the copy until the repaired copy has taken its place, so that no other
    // workstation can change the file in between and lose its change.
    jet::Database lock;
    try {
        lock = jet::Database::open(shared, jet::OpenMode::Exclusive);
    } catch (const QfError& e) {
        Tell(fileName, LockFailure(e.number()));
        return false;
    }

    if (!QFile::copy(shared, working) || !QFile::setPermissions(working, NormalPermissions(working))) {
        Tell(fileName, Failure::Copy);
        RemoveWorkingFiles();
        return false;
    }
    try {
        jet::RepairDatabase(working);
    } catch (const QfError&) {
        Tell(fileName, Failure::Repair);
        RemoveWorkingFiles();
        return false;
    }
    if (!Replace(working, shared)) {
        // The repaired copy stays in the program folder until the next repair starts.
        Tell(fileName, Failure::Copy);
        return false;
    }
    lock.close();
    RemoveWorkingFiles();
    return true;
}

} // namespace qf::db
