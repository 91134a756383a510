// Access to projects: the rights string and its positions, the current user's effective rights
// and security levels, and the shared writes of a rights row and of a new user or group row.
#pragma once
#include <QString>
#include <QtGlobal>
#include <vector>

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
// The DashIdList of the ids in the order given; empty for none.
QString DashIdList(const std::vector<qint32>& ids);
// True when the list holds the framed id: 3 is in "-3-" and "-12--3-", not in "-13-" or "-31-".
bool DashIdListHas(const QString& list, qint32 id);
// The list without the first occurrence of the framed id (the text before it joined to the text
// after it): "-5--3--9-" less 3 is "-5--9-". A list without it is returned as it is.
QString DashIdListWithout(const QString& list, qint32 id);

// A stored PROJRIGHTS value as a RightsString: filled up with "0" to 25 characters, cut after 25,
// and every character other than "0" and "1" read as "1".
QString NormalizedRights(const QString& stored);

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

// A new row's number: the largest in the column plus 1, or 1 for an empty table (so the number
// of a deleted last row is given again).
qint32 NextNumber(jet::Database& db, const QString& table, const QString& column);

// True when a USERINFO row other than `exceptId`'s (0: none excepted) has the name, compared
// literally and without regard to letter case: users and groups share one name space.
bool UserNameTaken(jet::Database& central, const QString& name, qint32 exceptId);

// The PASSWORD column for a typed password: its hash, except for a group without a password,
// whose column stays empty rather than holding a hash of nothing (a group never logs in).
QString StoredPassword(const QString& password, qint16 userAdmin);

// Appends one USERINFO row to the open central database: the name and members as given, the
// password as StoredPassword makes it. Errors pass to the caller.
void AppendUserRow(jet::Database& central, qint32 userId, const QString& name, const QString& password, qint16 userAdmin,
                   const QString& members);

// Adds a USERINFO row (name and members stored as given, the password hashed; a group without a
// password keeps its PASSWORD empty) with the next free USERID, unless the name is taken by any
// user or group regardless of letter case. The name test and the insert are one transaction, so two
// workstations cannot both store one new name. Returns the new USERID or 0. Not interactive, it
// shows nothing and ends quietly with 0 at the first error.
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
