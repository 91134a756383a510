// The project list of the project window, and the purge of a project: its rows in the central
// database, then its database files and its annotation folder.
#pragma once
#include <QString>
#include <QtGlobal>
#include <vector>

namespace qf::projects {

struct ProjectListRow {
    QString name;  // PROJNAME
    qint32 id = 0; // PROJID
};

// PROJNAME and PROJID of every PROJECTSETUP row, in no particular order. Errors go to ReportError;
// after Abort the rows read so far.
std::vector<ProjectListRow> ReadProjectList();

// In one transaction: the PROJECTSETUP row of `projId`; the default groups "VIEW <name>" and
// "ALL <name>" as RemoveUserOrGroup removes a group (their rights rows everywhere, their ids in
// other rows' MEMBERS); every RIGHTSINFO row of the project; its DOCSECINFO levels; and `projId`
// out of every DGINFO ASSOCPROJS, a row left without a project deleted. Names compare literally,
// letter case ignored. False, with nothing removed, when a step was aborted or the commit failed.
bool PurgeProjectRecords(const QString& name, qint32 projId);

// PAGE<n>.MDB, PAGE<n>.LDB, INDX<n>.MDB, INDX<n>.LDB, ANNT<n>.MDB, ANNT<n>.LDB in that order, each
// when present, then the annotation folder ANNOTE<n>. A database is deleted only while this
// process holds it exclusively, so a file another workstation has open (and its lock file) stays;
// each file that stays gives "There was an error deleting file <path>.  This has probably occurred
// because the file is in use by another user.  ..." (information icon).
void DeleteProjectFiles(qint32 projId);

// The purge after its two questions: the rows, and only once they are gone the files and folder.
// False when the rows stay (and so do the files).
bool PurgeProject(const QString& name, qint32 projId);

} // namespace qf::projects
