// Access to projects: the rights string and its positions, the current user's effective rights
// and security levels, and the shared writes of a rights row and of a new user or group row.
#pragma once
#include <QString>
#include <QtGlobal>

namespace qf::jet {
class Database;
}

namespace qf {

// A RightsString holds one character per position 1 to 25, "1" granted; positions 12 to 25
// carry no right and are written as "0".
constexpr int kRightsLength = 25;

// The rights by position (the rights dialog's check boxes carry these captions).
enum RightPosition : int {
    rightViewDocuments = 1,
    rightDeleteDocuments = 2,
    rightViewAnnotations = 3,
    rightEditAnnotations = 4,
    rightAlterIndexValues = 5,
    rightSaveExportImages = 6,
    rightPrintDocuments = 7,
    rightEmailDocuments = 8,
    rightForceAnnotationOn = 9,
    rightAttachExternalDocs = 10,
    rightTagForMigration = 11,
};

struct RightInfo {
    RightPosition position;
    const char* caption;
    const char* note; // shown beside the caption; empty for most
};

inline constexpr RightInfo kRights[] = {
    {rightViewDocuments, "View Documents", ""},
    {rightDeleteDocuments, "Delete Documents", ""},
    {rightViewAnnotations, "View Annotations", ""},
    {rightEditAnnotations, "Edit Annotations", ""},
    {rightAlterIndexValues, "Alter Index Values", ""},
    {rightSaveExportImages, "Save/Export Images", ""},
    {rightPrintDocuments, "Print Documents", ""},
    {rightEmailDocuments, "E-Mail Documents", ""},
    {rightForceAnnotationOn, "Force Annotation On", "(No Zoom Printing)"},
    {rightAttachExternalDocs, "Attach External Docs.", ""},
    {rightTagForMigration, "Tag for Migration", ""},
};

// True when the character at `position` (1-based) is "1"; a shorter string grants nothing there.
bool HasRight(const QString& rights, int position);

// The current user's test of one right in the open project: administrators pass, others need
// the position granted in CurrentRights.
bool UserHasRight(int position);

// "-" + id + "-": one entry of a DashIdList (group members, security-level members, levels).
QString DashId(qint32 id);

// Computes CurrentRights for CurrentUser in CurrentProject: the user's own rights row (short
// rows filled with "0"; any character but "0" granting) OR the "1"s of the row of every group
// listing the user, and the security levels of the project listing the user or one of those
// groups. Administrators are skipped and keep the values they had. Errors go to ReportError; an
// aborted computation leaves no rights and the levels found so far.
void LoadCurrentUserRights();

// The security levels LoadCurrentUserRights finds for user `userId` in project `projId`, read from
// the open central database: the DashIdList of the project's levels whose MEMBERS list the user,
// then of those listing each group that lists the user, in table order. Errors go to ReportError
// as LoadCurrentUserRights reports them; after an Abort the levels found so far are given.
QString UserSecurityLevels(jet::Database& central, qint32 projId, qint32 userId);

// Writes `rights` unchanged as the rights row of user or group `userId` in project `projName`:
// the first matching row is updated, else one is inserted. False when nothing was written.
bool SaveUserProjectRights(const QString& rights, qint32 userId, const QString& projName);

// Adds a USERINFO row (name and members stored as given, the password hashed; a group without a
// password keeps its PASSWORD empty) with the next free USERID, unless the name is taken by any
// user or group regardless of letter case. Returns the new USERID or 0. Not interactive, it shows nothing and ends quietly with 0 at the first error.
qint32 AddUserOrGroup(const QString& name, const QString& password, qint16 userAdmin, const QString& members, bool interactive);

// The two default groups of a new project: "VIEW " and "ALL " followed by the project's name.
QString ViewGroupName(const QString& projectName);
QString AllGroupName(const QString& projectName);

// The VIEW group's rights: View Documents only.
inline constexpr char kViewGroupRights[] = "1000000000000000000000000";
// The ALL group's rights. A project that a load creates grants rights 1 to 8, 10 and 11; one
// defined in the project dialog grants 1 to 8 and 10. Neither grants 9 (Force Annotation On).
inline constexpr char kLoadedProjectAllRights[] = "1111111101100000000000000";
inline constexpr char kDefinedProjectAllRights[] = "1111111101000000000000000";

// Adds the VIEW and the ALL group of project `projectName` (not interactive: a group, no password,
// no members), each with its rights row; a name that is taken already gets neither row nor rights.
void AddDefaultProjectGroups(const QString& projectName, const QString& allGroupRights);

} // namespace qf
