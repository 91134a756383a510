// The migration list's data: MIGRATDB.MDB read and changed one operation at a time, the database
// opened and closed around each.
#include "datagroups/migratelist.h"
#include "core/errors.h"
#include "core/rights.h"
#include "core/session.h"
#include "platform/files/programfolder.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"

namespace qf {

namespace {

// Supplies the migration list with its projects and grid rows and carries out the two changes made
// from it, deleting one tag and resetting a project's. Database work runs through Step, which ends
// an operation only when RunStep answers Aborted; after another failure the code goes on, so the
// read loops test isOpen before they touch a recordset. The project list is read completely first
// and then filtered by a rights check that borrows the global project and rights records. The
// titles and the grid rows are built separately and must keep the same column order.
QString MigrateDbPath() { return ProgramFile(QStringLiteral("MIGRATDB.MDB")); }

// True also after a failure that was not aborted, so the object the body should have filled may
// still be empty.
bool Step(const QString& procedure, const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; }

// Whether the current user may tag documents of that project for migration.
bool MayTag(const MigrateProject& project)
{
    if (CurrentUser.gUserAdmin) return true;
    // LoadCurrentUserRights takes no argument, so the project to test goes in through
    // CurrentProject. Both globals are kept here and put back before returning, or the rest of the
    // program would go on with the tested project.
    const ProjectRecord keptProject = CurrentProject;
    const RightsRecord keptRights = CurrentRights;
    CurrentProject = {};
    CurrentProject.gProjName = project.name;
    CurrentProject.gProjID = project.projId;
    LoadCurrentUserRights();
    const bool granted = HasRight(CurrentRights.gRights, rightTagForMigration);
    CurrentProject = keptProject;
    CurrentRights = keptRights;
    return granted;
}

} // namespace

std::vector<MigrateProject> FillMigrateProjectList()
{
    const QString procedure = QStringLiteral("FillMigrateProjectList");
    std::vector<MigrateProject> found;
    jet::Database db;
    jet::Recordset rs;
    if (!Step(procedure, [&] { db = jet::Database::open(MigrateDbPath()); })) return found;
    if (!Step(procedure, [&] { rs = db.openSnapshot(QStringLiteral("SELECT DISTINCT PROJID, PROJNAME FROM MIGRATEDB")); }))
        return found;
    std::vector<MigrateProject> all;
    while (rs.isOpen() && !rs.eof()) {
        if (!Step(procedure, [&] { all.push_back({static_cast<qint32>(rs.field(0).toInteger()), rs.field(1).toString()}); }))
            break;
        // Anything but Done ends the loop: if the move failed, the same row would be read again
        // without end.
        if (RunStep(procedure, [&] { rs.moveNext(); }) != StepResult::Done) break;
    }
    rs.close();
    db.close();
    // The rights are checked only after the list's own recordset and database are closed.
    for (const MigrateProject& p : all)
        if (MayTag(p)) found.push_back(p);
    return found;
}

QStringList MigrationGridTitles()
{
    QStringList titles{QString()};
    for (int k = 1; k <= 25; ++k) titles << QStringLiteral("Field ") + QString::number(k);
    titles << QStringLiteral("Data Group") << QStringLiteral("Migrated");
    return titles;
}

bool FillMigrationGrid(qint32 projId, std::vector<QStringList>& rows)
{
    const QString procedure = QStringLiteral("FillMigrationGrid");
    // Cleared before the database is opened, so a failed open leaves no rows of another project
    // behind.
    rows.clear();
    jet::Database db;
    jet::Recordset rs;
    if (!Step(procedure, [&] { db = jet::Database::open(MigrateDbPath()); })) return false;
    if (!Step(procedure, [&] {
            rs = db.openSnapshot(QStringLiteral("SELECT * FROM MIGRATEDB WHERE PROJID = ") + QString::number(projId) +
                                 QStringLiteral(" ORDER BY MIGRATEID"));
        }))
        return false;
    while (rs.isOpen() && !rs.eof()) {
        if (!Step(procedure, [&] {
                QStringList cells{rs.field(QStringLiteral("MIGRATEID")).toString()};
                for (int k = 1; k <= 25; ++k) cells << rs.field(QStringLiteral("IFIELD") + QString::number(k)).toString();
                cells << rs.field(QStringLiteral("DATAGROUP")).toString();
                cells << (rs.field(QStringLiteral("MIGRATED")).toBool() ? QStringLiteral("Yes") : QStringLiteral("No"));
                // Added once all 28 cells are read; a row that fails halfway is left out whole.
                rows.push_back(cells);
            }))
            return false;
        if (RunStep(procedure, [&] { rs.moveNext(); }) != StepResult::Done) break;
    }
    return true;
}

bool DeleteMigrationEntry(qint32 migrateId)
{
    const QString procedure = QStringLiteral("DeleteMigrationEntry");
    jet::Database db;
    long deleted = 0;
    if (!Step(procedure, [&] { db = jet::Database::open(MigrateDbPath()); })) return false;
    if (!Step(procedure, [&] {
            deleted = db.execute(QStringLiteral("DELETE FROM MIGRATEDB WHERE MIGRATEID = ") + QString::number(migrateId), true);
        }))
        return false;
    // A statement that ran without error may still match no row, so the count decides.
    if (deleted < 1) {
        ui::MsgBox(QStringLiteral("Unable to delete migration ID ") + QString::number(migrateId) + QLatin1Char('.'),
                   ui::vbInformation);
        return false;
    }
    return true;
}

bool ResetMigrationFlags(qint32 projId)
{
    const QString procedure = QStringLiteral("ResetMigrationFlags");
    jet::Database db;
    if (!Step(procedure, [&] { db = jet::Database::open(MigrateDbPath()); })) return false;
    // The number of changed rows is not looked at: a project without rows also gives true.
    return Step(procedure, [&] {
        db.execute(QStringLiteral("UPDATE MIGRATEDB SET MIGRATED = False WHERE PROJID = ") + QString::number(projId), true);
    });
}

} // namespace qf
