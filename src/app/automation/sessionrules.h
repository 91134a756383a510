// The automation session's rules that need no window: its error numbers and texts, the text of
// the box that shows them, the checks each method makes first, and how its arguments are read.
#pragma once
#include "app/login.h"
#include "platform/error.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace qf::automation {

// The errors the automation methods raise; they are shown on the program's screen, never
// returned to the calling program.
enum SessionErrorCode : long {
    errNoUser = 13000,        // "No User is currently logged into the system."
    errNoDocuments = 13001,   // "No Documents are Available for Display."
    errBadResultsPos = 13002, // "Invalid Results Position"
    errUnknownUser = 13003,   // "User <name> could not be located."
    errBadPassword = 13004,   // "Invalid Password."
    errLoginFailed = 13005,   // "An error occurred while verifying your login."
    errBadProject = 13006,    // "Invalid Project Name: <name>"
    errNoProject = 13007,     // "No Project has been searched."
};

// The error of that code with its description; `detail` is the user name of 13003 and the
// project name of 13006 and is ignored by the others.
QfError SessionError(SessionErrorCode code, const QString& detail = {});

// The text of the OK box that shows an error trapped by an automation method: "Error: ",
// the number, " - " and the description.
QString ErrorBoxText(const QfError& error);

// The error a login result raises, nullopt for an accepted login; `nameAsPassed` is the name
// the caller gave, before cleaning.
std::optional<QfError> LoginFailure(LoginResult result, const QString& nameAsPassed);

// The checks the methods make before they act, in the order they make them; each throws its error.
void RequireUser(const QString& userName);               // 13000 when nobody is logged in
void RequireProject(const QString& projectName);         // 13007 when no project is open
void RequireResultsPos(int gridRows, qint32 ResultsPos); // 13001, then 13002; gridRows counts the header row

// The project name SearchProject looks for: trimmed and upper case, "<BLANK>" for an empty one.
QString SearchProjectName(const QString& ProjectName);

// The pieces of a criteria text, one per criteria box from the first: split at every TAB,
// empty pieces kept (a text without TAB is one piece).
QStringList CriteriaPieces(const QString& SearchCriteria);

} // namespace qf::automation
