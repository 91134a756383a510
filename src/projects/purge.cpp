// The project list's rows and the purge: the rows in one transaction, the files only after it.
#include "projects/purge.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "db/creators.h"
#include "platform/files/fileio.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include "projects/wholechange.h"
#include "security/removeuser.h"
#include <functional>

namespace qf::projects {
namespace {

const QString kPurge = QStringLiteral("PurgeProjectRecords");

// Anything but Done is a failure, so a step whose error did not abort still stops the purge and
// lets RunWhole roll it back.
bool Done(const std::function<void()>& step) { return RunStep(kPurge, step) == StepResult::Done; }

// The text says that the project is already deleted, so it fits only after the rows' transaction
// has been committed.
void TellNotDeleted(const QString& path)
{
    ui::MsgBox(QStringLiteral("There was an error deleting file ") + path +
                   QStringLiteral(".  This has probably occurred because the file is in use by another user.  Although the "
                                  "project has been deleted from the system, you must manually delete this file if you wish to "
                                  "regain the drive space that it is using."),
               ui::vbInformation | ui::vbOKOnly);
}

// Attributes to normal, then the delete; each failure told.
void DeleteFileTold(const QString& path)
{
    try {
        // A failure here does not end the work; the delete is still tried.
        MakeFileWritable(path);
    } catch (const QfError&) {
        TellNotDeleted(path);
    }
    try {
        DeleteFile(path);
    } catch (const QfError&) {
        TellNotDeleted(path);
    }
}

// Deletes a database while holding it alone; false when another open keeps it (told, it stays).
bool DeleteDatabaseFile(const QString& path)
{
    // Declared outside the try so that the exclusive hold lasts until the function returns, across
    // the delete. Closing it earlier would let another workstation open the file in between.
    jet::Database held;
    try {
        held = jet::Database::open(path, jet::OpenMode::Exclusive);
    } catch (const QfError& e) {
        if (e.number() == jet::err::FileInUse) {
            TellNotDeleted(path);
            return false;
        }
        // A file that is no sound database is nobody's open file: it goes all the same.
    }
    // The true that follows means that no other open was found to hold the database, not that the
    // file is gone; DeleteFileTold reports a failed delete itself.
    DeleteFileTold(path);
    return true;
}

bool RemoveDefaultGroups(jet::Database& sys, const QString& name)
{
    for (const QString& group : {ViewGroupName(name), AllGroupName(name)}) {
        QList<qint32> ids;
        // The ids are gathered first and the snapshot ends with the step, so no recordset is open
        // on USERINFO while RemoveUserOrGroup changes the tables.
        if (!Done([&] {
                jet::Recordset rs =
                    sys.openSnapshot(QStringLiteral("SELECT USERID FROM USERINFO WHERE USERNAME LIKE ") + SqlLikeName(group));
                for (; !rs.eof(); rs.moveNext()) ids << qint32(rs.field(0).toInteger());
            }))
            return false;
        for (const qint32 id : ids)
            if (!RemoveUserOrGroup(sys, id)) return false;
    }
    return true;
}

bool RemoveFromDataGroups(jet::Database& sys, qint32 projId)
{
    // The commas belong to the search text: project 12 looks for ",12," and so does not match
    // ",112," or ",120,".
    const QString framed = QLatin1Char(',') + QString::number(projId) + QLatin1Char(',');
    jet::Recordset rows;
    if (!Done([&] {
            rows = sys.openDynaset(QStringLiteral("SELECT DGNAME, ASSOCPROJS FROM DGINFO WHERE ASSOCPROJS LIKE ") +
                                   SqlText(QLatin1Char('*') + framed + QLatin1Char('*')));
        }))
        return false;
    for (; !rows.eof(); rows.moveNext()) {
        if (!Done([&] {
                QString list = rows.field(1).toString();
                const qsizetype at = list.indexOf(framed);
                if (at < 0) return;
                list = (list.left(at) + list.mid(at + framed.size())).trimmed();
                if (list.isEmpty()) {
                    // A list of just ",12," is empty once project 12 is out, so the row goes. The
                    // loop's moveNext then leaves the deleted record, which must not be read
                    // again.
                    rows.deleteCurrent();
                    return;
                }
                rows.edit();
                rows.setField(1, jet::Value::text(list));
                rows.update();
            }))
            return false;
    }
    return true;
}

} // namespace

std::vector<ProjectListRow> ReadProjectList()
{
    const QString procedure = QStringLiteral("LoadProjectList");
    std::vector<ProjectListRow> rows;
    jet::Database sys;
    jet::Recordset rs;
    if (RunStep(procedure, [&] { sys = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); }) == StepResult::Aborted)
        return rows;
    if (RunStep(procedure, [&] { rs = sys.openSnapshot(QStringLiteral("SELECT PROJNAME, PROJID FROM PROJECTSETUP")); }) ==
        StepResult::Aborted)
        return rows;
    // An open that failed without Aborted gets this far with rs not open; the isOpen test then
    // ends with an empty list.
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // Each row is a step of its own: one that fails without Aborted is left out, and moveNext
        // still goes on to the next.
        if (RunStep(procedure, [&] {
                rows.push_back({rs.field(0).toString(), qint32(rs.field(1).toInteger())});
            }) == StepResult::Aborted)
            break;
    }
    return rows;
}

// PROJECTSETUP, DOCSECINFO and DGINFO are searched by number, RIGHTSINFO and the groups by name,
// so both arguments must belong to the same project. The deletes do not look at row counts: a
// table with no matching row does not stop the purge.
bool PurgeProjectRecords(const QString& name, qint32 projId)
{
    jet::Database sys;
    if (!Done([&] { sys = jet::Database::open(SystemDbFile()); })) return false;
    const QString id = QString::number(projId);
    return RunWhole(kPurge, [&] {
        return Done([&] { sys.execute(QStringLiteral("DELETE FROM PROJECTSETUP WHERE PROJID = ") + id, true); }) &&
            RemoveDefaultGroups(sys, name) &&
            Done([&] { sys.execute(QStringLiteral("DELETE FROM RIGHTSINFO WHERE PROJNAME LIKE ") + SqlLikeName(name), true); }) &&
            Done([&] { sys.execute(QStringLiteral("DELETE FROM DOCSECINFO WHERE PROJID = ") + id, true); }) &&
            RemoveFromDataGroups(sys, projId);
    });
}

void DeleteProjectFiles(qint32 projId)
{
    for (const char* prefix : {"PAGE", "INDX", "ANNT"}) {
        const QString path = db::ProjectFilePath(gCentralDbPath, QLatin1String(prefix), projId);
        // A database that does not exist counts as free, so a lock file left behind without it is
        // deleted too.
        const bool free = !FileExists(path) || DeleteDatabaseFile(path);
        const QString lock = jet::LockFilePath(path);
        if (!FileExists(lock)) continue;
        // The lock file of a database another open keeps is in use with it.
        if (free)
            DeleteFileTold(lock);
        else
            TellNotDeleted(lock);
    }
    const QString marks = FileInFolder(gCentralDbPath, Numbered("ANNOTE", projId));
    // A project without an annotation folder is normal and gives no message.
    if (!FolderExists(marks)) return;
    try {
        RemoveFolderTree(marks);
    } catch (const QfError&) {
        TellNotDeleted(marks);
    }
}

bool PurgeProject(const QString& name, qint32 projId)
{
    // Deleted files cannot be rolled back, so they wait for the commit. Once the rows are gone the
    // result is true even if a file stays; the user has been told of it.
    if (!PurgeProjectRecords(name, projId)) return false;
    DeleteProjectFiles(projId);
    return true;
}

} // namespace qf::projects
