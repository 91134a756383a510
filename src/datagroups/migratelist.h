// The tagged documents of this workstation as the migration list shows them: the projects that
// have tags (those the user may tag for), their rows, deleting a tag and resetting a project's.
#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace qf {

struct MigrateProject {
    qint32 projId = 0;
    QString name{};
};

// One entry per distinct PROJID and PROJNAME in MIGRATEDB, of the projects where the current user
// holds the Tag for Migration right (every one for an administrator); CurrentProject and
// CurrentRights are left as they were. Errors go to ReportError; Abort gives those read so far.
std::vector<MigrateProject> FillMigrateProjectList();

// The grid's 28 header titles: blank, "Field 1" to "Field 25", "Data Group", "Migrated".
QStringList MigrationGridTitles();

// The project's rows in tagging order, each as its 28 cells: MIGRATEID, IFIELD1 to IFIELD25,
// DATAGROUP, MIGRATED as "Yes" or "No". False after Abort (the rows read so far are kept).
bool FillMigrationGrid(qint32 projId, std::vector<QStringList>& rows);

// Deletes the MIGRATEDB row; none deleted: "Unable to delete migration ID <id>." and false.
bool DeleteMigrationEntry(qint32 migrateId);

// Sets MIGRATED to False on every row of the project. False after Abort.
bool ResetMigrationFlags(qint32 projId);

} // namespace qf
