// The program's shared state: the records that several subsystems read, held by one session
// object so that a running program's state is visible at a glance and is reset as a whole.
#pragma once
#include "core/fieldtype.h"
#include "core/helpers.h"
#include "core/settings.h"
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <utility>
#include <vector>

namespace qf {

// The logged-in user.
struct UserRecord {
    QString gUserName;       // USERINFO.USERNAME as stored, trimmed; empty: nobody logged in
    qint32 gUserID = 0;      // USERINFO.USERID
    bool gUserAdmin = false; // USERADMIN 1: passes every rights and security-level test
};

// The current user's access to the open project (not computed for administrators).
struct RightsRecord {
    QString gRights;    // effective RightsString: 25 characters, "1" granted
    QString gSecLevels; // DashIdList ("-id-" per level) of the security levels the user may see
};

// The definition of the open project, as PROJECTSETUP holds it.
struct ProjectRecord {
    QString gProjName;                                        // PROJNAME; empty: no project open
    qint32 gProjID = 0;                                       // PROJID; 0: none
    bool gProjFullText = false;                               // FULLTEXT
    std::array<QString, kProjectFieldSlots + 1> gIDName{};    // IDNAME<n>
    std::array<qint16, kProjectFieldSlots + 1> gIDType{};     // IDTYPE<n> (IFieldType; 0: no field)
    std::array<QString, kProjectFieldSlots + 1> gIDFormat{};  // IDFORMAT<n>; empty: no format
    std::array<qint16, kProjectFieldSlots + 1> gIDWildcard{}; // WildcardMode from IDOPTIONS<n>
};

// The document shown or worked on (one record, as the viewer loads it).
struct DocumentRecord {
    qint32 gDocID = 0;                                       // INDEXID; 0 or less: no current document
    QString gDocDataGroup;                                   // DATAGROUP (a COLD report's first 8 characters)
    QString gDocDGPath;                                      // the data group's registered folder with its separator; empty: none
    qint32 gDocType = 0;                                     // DocType; 0: none of the kinds
    std::array<QString, kProjectFieldSlots + 1> gDocValue{}; // formatted index values 1..25
    QStringList gDocPages; // PageList: page row k's IMAGELIST is gDocPages[k - 1]; size = highest page
    qint32 gAnnoteID = 0;  // annotation number of the shown page; 0: none
    qint16 gPageNum = 0;   // current page from 1; 0: none
};

// The running search of the open project and the result grid's column map.
struct SearchRecord {
    QString gSearchWhere;                                // the condition built by BuildSearchWhere at each Search
    std::array<qint32, kIndexTables + 1> gLastIndexID{}; // per table 1..10: highest INDEXID shown by the search; 0 before
    qint16 gResultPage = 0;                              // pages read of the running search; 0 before the first
    std::vector<qint16> gGridIndx{0};                    // element c: the index field shown in grid column c; [0] unused
    qint32 HitCount = 0;                                 // rows of the page just read
};

// The whole shared state of one running program.
struct SessionState {
    // The central folder, ending with the separator; set by start-up once the central database
    // is located (or created). A location changed in the settings dialog takes effect at the next start.
    QString gCentralDbPath;
    // True: new central and per-project databases are made in the 16-bit format; set by
    // ReadDB16BitFlag from DBINFO at every start (True until the flag has been read).
    bool gDB16Bit = true;
    // Filled by VerifyLogin (login dialog, automation Login); kept through a log-off until the next login.
    UserRecord CurrentUser;
    // Filled by LoadCurrentUserRights when a project is opened or migrated; emptied by the automation Login.
    RightsRecord CurrentRights;
    // Filled by LoadProjectInfo; emptied by CloseCurrentProject (log-off, the automation Login,
    // the administration windows); the migration dialog sets name and PROJID itself.
    ProjectRecord CurrentProject;
    // Filled by LoadDocumentRecord; page and annotation numbers moved by the viewer and output;
    // emptied by ClearCurrentDocument.
    DocumentRecord CurrentDocument;
    // Filled by LoadSettings at start-up, changed by the settings and font dialogs, saved by SaveSettings.
    SettingsRecord Settings;
    // Paging reset by opening a project and by Search, condition set by Search, pages read by RunSearch;
    // the column map set when a project is opened and changed by column drags.
    SearchRecord SearchState;
};

// The one session of the process. Code uses the records by their names below.
inline SessionState gSession;

inline QString& gCentralDbPath = gSession.gCentralDbPath;
inline bool& gDB16Bit = gSession.gDB16Bit;
inline UserRecord& CurrentUser = gSession.CurrentUser;
inline RightsRecord& CurrentRights = gSession.CurrentRights;
inline ProjectRecord& CurrentProject = gSession.CurrentProject;
inline DocumentRecord& CurrentDocument = gSession.CurrentDocument;
inline SettingsRecord& Settings = gSession.Settings;
inline SearchRecord& SearchState = gSession.SearchState;

// The central system database file: ZRBSYS.MDB in the central folder `folder`, and in gCentralDbPath.
inline QString SystemDbFileIn(const QString& folder) { return FileInFolder(folder, QStringLiteral("ZRBSYS.MDB")); }
inline QString SystemDbFile() { return SystemDbFileIn(gCentralDbPath); }

// Puts the whole session back to its state at process start: nobody logged in, no rights, no
// project, no document, no search, the central database variables and the settings at their
// defaults, no drive letter mapped, not unattended and no long operation counted as running.
void ResetSessionState();

// Closing the open project: the project record emptied as a whole (no name, no PROJID, no
// definition), so nothing of the closed project can be read from it.
inline void CloseCurrentProject() { gSession.CurrentProject = ProjectRecord{}; }

// A new search starts at the first page: every table's cursor and the page count back to 0.
// The condition and the column map stay.
inline void ResetSearchPaging()
{
    gSession.SearchState.gLastIndexID = {};
    gSession.SearchState.gResultPage = 0;
}

// For tests: replaces the session for the life of the scope and puts the previous one back.
class SessionOverride {
public:
    explicit SessionOverride(SessionState state = {})
        : saved_(std::exchange(gSession, std::move(state)))
    {}
    ~SessionOverride() { gSession = std::move(saved_); }
    SessionOverride(const SessionOverride&) = delete;
    SessionOverride& operator=(const SessionOverride&) = delete;

private:
    SessionState saved_;
};

} // namespace qf
