// The program's shared state: module-level variables that several subsystems read, kept in one
// place so that a running program's state is visible at a glance and a test can reset it.
#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

namespace qf {

// The central folder, ending with the separator; set by start-up once the central database is
// located (or created). A location changed in the settings dialog takes effect at the next start.
inline QString gCentralDbPath;

// True: new central and per-project databases are made in the 16-bit format; set by
// ReadDB16BitFlag from DBINFO at every start (True until the flag has been read).
inline bool gDB16Bit = true;

// The central system database file: ZRBSYS.MDB in gCentralDbPath.
inline QString SystemDbFile() { return gCentralDbPath + QStringLiteral("ZRBSYS.MDB"); }

// ---- The session: who is logged in, what that user may do, which project is open ----

// The logged-in user.
struct UserRecord {
    QString gUserName;        // USERINFO.USERNAME as stored, trimmed; empty: nobody logged in
    qint32 gUserID = 0;       // USERINFO.USERID
    bool gUserAdmin = false;  // USERADMIN 1: passes every rights and security-level test
};
// Filled by VerifyLogin (login dialog, automation Login); kept through a log-off until the next login.
inline UserRecord CurrentUser;

// The current user's access to the open project (not computed for administrators).
struct RightsRecord {
    QString gRights;     // effective RightsString: 25 characters, "1" granted
    QString gSecLevels;  // DashIdList ("-id-" per level) of the security levels the user may see
};
// Filled by LoadCurrentUserRights when a project is opened or migrated; emptied by the automation Login.
inline RightsRecord CurrentRights;

// Index field slots of a project; the arrays below have an unused element 0 so that slot n is [n].
constexpr int kProjectFieldSlots = 25;

// The definition of the open project, as PROJECTSETUP holds it.
struct ProjectRecord {
    QString gProjName;                                 // PROJNAME; empty: no project open
    qint32 gProjID = 0;                                // PROJID; 0: none
    bool gProjFullText = false;                        // FULLTEXT
    std::array<QString, kProjectFieldSlots + 1> gIDName{};    // IDNAME<n>
    std::array<qint16, kProjectFieldSlots + 1> gIDType{};     // IDTYPE<n> (IFieldType; 0: no field)
    std::array<QString, kProjectFieldSlots + 1> gIDFormat{};  // IDFORMAT<n>; empty: no format
    std::array<qint16, kProjectFieldSlots + 1> gIDWildcard{}; // WildcardMode from IDOPTIONS<n>
};
// Filled by LoadProjectInfo; name and PROJID emptied by log-off and the administration windows
// (the automation Login empties only the name); the migration dialog sets name and PROJID itself.
inline ProjectRecord CurrentProject;

// The document shown or worked on (one record, as the viewer loads it).
struct DocumentRecord {
    qint32 gDocID = 0;             // INDEXID; 0 or less: no current document
    QString gDocDataGroup;         // DATAGROUP (a COLD report's first 8 characters)
    QString gDocDGPath;            // the data group's registered folder with its separator; empty: none
    qint32 gDocType = 0;           // DocType; 0: none of the kinds
    std::array<QString, kProjectFieldSlots + 1> gDocValue{};  // formatted index values 1..25
    QStringList gDocPages;         // PageList: page row k's IMAGELIST is gDocPages[k - 1]; size = highest page
    qint32 gAnnoteID = 0;          // annotation number of the shown page; 0: none
    qint16 gPageNum = 0;           // current page from 1; 0: none
};
// Filled by LoadDocumentRecord; page and annotation numbers moved by the viewer and output;
// emptied by ClearCurrentDocument.
inline DocumentRecord CurrentDocument;

// Puts the session back to its state at process start (nobody logged in, no rights, no project)
// and the central database variables with it; for tests.
inline void ResetSessionState()
{
    gCentralDbPath.clear();
    gDB16Bit = true;
    CurrentUser = {};
    CurrentRights = {};
    CurrentProject = {};
}

} // namespace qf
