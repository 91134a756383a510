// Purging a data group's rows from its projects' central databases and its DGINFO row, each
// deletion final by itself (no transaction), errors handled step by step.
#include "datagroups/purge.h"
#include "core/errors.h"
#include "core/project.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "datagroups/datagrouplist.h"
#include "db/creators.h"
#include "load/registry.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include <QFileInfo>

namespace qf {

namespace {

// Each database action here goes through RunPurgeStep, which reduces the outcome of RunStep to go
// on or give up: an aborted step alone gives false, so an error the user passes over counts as
// done. PurgeDataGroup drives the rest: it gets the project list, deletes page rows and then index
// rows project by project, and removes the DGINFO row last. The order matters because the project
// list is read from that row; a purge that ends early leaves the row in place, so the purge can be
// started again.
bool RunPurgeStep(const QString& procedure, const std::function<void()>& body)
{
    return RunStep(procedure, body) != StepResult::Aborted;
}

// Deletes the rows of the condition from the ten tables `prefix`1 to `prefix`10 of one database.
bool PurgeTables(const QString& procedure, const QString& file, const QString& table, const QString& condition)
{
    // Declared outside the step so that the connection opened in the lambda outlives it and serves
    // all ten deletions.
    jet::Database db;
    if (!RunPurgeStep(procedure, [&] { db = jet::Database::open(file); })) return false;
    for (int t = 1; t <= 10; ++t) {
        // The condition goes in as finished SQL, so the caller must have quoted any name in it.
        // For PAGE and t = 3 the statement begins DELETE FROM PAGE3 WHERE.
        const QString sql = QStringLiteral("DELETE FROM ") + table + QString::number(t) + QStringLiteral(" WHERE ") + condition;
        if (!RunPurgeStep(procedure, [&] { db.execute(sql, true); })) return false;
    }
    return true;
}

} // namespace

QString GetDataGroupProjects(const QString& name)
{
    const QString procedure = QStringLiteral("GetDataGroupProjects");
    // Stands as the answer until a row has been read, which lets PurgeDataGroup tell a failed
    // lookup from a group whose project list is merely empty.
    QString projects = QStringLiteral("ERROR");
    jet::Database db;
    jet::Recordset rs;
    if (!RunPurgeStep(procedure, [&] { db = jet::Database::open(SystemDbFile()); })) return projects;
    if (!RunPurgeStep(procedure, [&] {
            rs = db.openSnapshot(QStringLiteral("SELECT ASSOCPROJS FROM DGINFO WHERE DGNAME LIKE ") + SqlLikeName(name));
        }))
        return projects;
    RunPurgeStep(procedure, [&] {
        // An ignored error in the query step leaves rs without a record set, hence isOpen before
        // noRows.
        if (rs.isOpen() && !rs.noRows()) projects = rs.field(0).toString().trimmed();
    });
    return projects;
}

QString DataGroupRowsCondition(const QString& name, qint16 dgType)
{
    // The type code or the reserved name is enough by itself to select the film references.
    if (dgType == dgtypeCarFile || name == kCarFileGroup) return QStringLiteral("DATAGROUP LIKE '@R*'");
    QString condition = QStringLiteral("DATAGROUP = ") + SqlText(name);
    if (dgType == dgtypeCold) {
        // A COLD report's rows carry the name, "-" and its COLD project number.
        const QString report = LikeLiteral(name) + QLatin1Char('-');
        // For a COLD group DG0001, the value DG0001-12 matches the first pattern but not the
        // second and is taken. DG0001-1A matches both and is left, and DG0001- is left because #
        // demands a digit. The outer brackets keep the OR whole if the condition is joined to
        // another.
        condition = QLatin1Char('(') + condition + QStringLiteral(" OR (DATAGROUP LIKE ") +
            SqlText(report + QStringLiteral("#*")) + QStringLiteral(" AND DATAGROUP NOT LIKE ") +
            SqlText(report + QStringLiteral("*[!0-9]*")) + QStringLiteral("))");
    }
    return condition;
}

bool PurgeDataGroupPages(const QString& name, qint16 dgType, qint32 projectId)
{
    return PurgeTables(QStringLiteral("PurgeDataGroupPages"),
                       db::ProjectFilePath(gCentralDbPath, QStringLiteral("PAGE"), projectId), QStringLiteral("PAGE"),
                       DataGroupRowsCondition(name, dgType));
}

bool PurgeDataGroupIndexes(const QString& name, qint16 dgType, qint32 projectId)
{
    // The file prefix is INDX while the tables inside are INDEX1 to INDEX10, so the two texts
    // differ here, unlike for pages.
    return PurgeTables(QStringLiteral("PurgeDataGroupIndexes"),
                       db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), projectId), QStringLiteral("INDEX"),
                       DataGroupRowsCondition(name, dgType));
}

bool RemoveDataGroup(const QString& name)
{
    const QString procedure = QStringLiteral("RemoveDataGroup");
    jet::Database db;
    long removed = 0;
    if (!RunPurgeStep(procedure, [&] { db = jet::Database::open(SystemDbFile()); })) return false;
    if (!RunPurgeStep(procedure, [&] {
            removed = db.execute(QStringLiteral("DELETE FROM DGINFO WHERE DGNAME LIKE ") + SqlLikeName(name), true);
        }))
        return false;
    // An ignored error in the deletion leaves the count at 0 and so ends in this message too.
    if (removed < 1) {
        ui::MsgBox(QStringLiteral("Unable to remove data group from system."), ui::vbExclamation);
        return false;
    }
    return true;
}

bool PurgeDataGroup(const QString& name, qint32 carProjectId, const std::function<void(const QString&)>& caption)
{
    const bool carFile = name == kCarFileGroup;
    std::vector<qint32> projects{carProjectId};
    qint16 dgType = dgtypeCarFile;
    if (!carFile) {
        const QString list = GetDataGroupProjects(name);
        if (list == QStringLiteral("ERROR")) {
            ui::MsgBox(QStringLiteral("There was an error obtaining the associated project list."), ui::vbExclamation);
            return false;
        }
        if (!RunPurgeStep(QStringLiteral("PurgeDataGroup"), [&] { projects = CommaIdList(list); })) return false;
        const std::optional<jet::Value> type =
            GetDataGroupInfo(QStringLiteral("PurgeDataGroup"), name, QStringLiteral("DGTYPE")).value;
        dgType = type ? static_cast<qint16>(type->toInteger()) : 0;
    }
    // Tested before a project's file is opened, since opening a missing one would raise an error
    // for the user to answer.
    const auto present = [](const QString& prefix, qint32 id) {
        return QFileInfo::exists(db::ProjectFilePath(gCentralDbPath, prefix, id));
    };
    caption(QStringLiteral("Purging from Page Databases..."));
    // Film references are purged from the index tables alone, so the register skips the page
    // tables.
    if (!carFile) {
        for (const qint32 id : projects)
            if (present(QStringLiteral("PAGE"), id) && !PurgeDataGroupPages(name, dgType, id)) return false;
    }
    caption(QStringLiteral("Purging from Index Databases..."));
    for (const qint32 id : projects)
        if (present(QStringLiteral("INDX"), id) && !PurgeDataGroupIndexes(name, dgType, id)) return false;
    caption(QStringLiteral("Purging from System Database..."));
    // RemoveDataGroup tells the user itself when no row went, and its result does not change the
    // return value.
    if (!carFile) RemoveDataGroup(name);
    return true;
}

} // namespace qf
