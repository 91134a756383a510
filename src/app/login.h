// The check of a user name and password against USERINFO that logs a user in, and the login
// dialog's remembered name and failure messages (the dialog itself is a window of its own).
#pragma once
#include <QString>
#include <QtGlobal>

namespace qf {

// VerifyLogin's result.
enum LoginResult : qint16 {
    LoginAccepted = 0,    // CurrentUser replaced
    LoginNoSuchUser = -1, // no user of that name (a group's name included)
    LoginWrongPassword = -2,
    LoginError = -3, // the check failed on an error (already reported)
};

// Checks the name and password, both as the caller has cleaned them, against ZRBSYS.MDB in
// gCentralDbPath. The name is compared ignoring letter case; only users (USERADMIN 0 or above)
// can log in. On LoginAccepted, CurrentUser holds the row's name as stored, its USERID and the
// administrator flag; otherwise CurrentUser is unchanged. Errors go to ReportError.
LoginResult VerifyLogin(const QString& name, const QString& password);

// The name the login dialog proposes: the one remembered under LOGIN/DEFAULTNAME, or "ADMIN".
QString DefaultLoginName();
// Remembers the cleaned name of a successful login for the next start.
void RememberLoginName(const QString& cleanedName);

// The box the login dialog shows for a failed check: its text and style (icon), by result.
struct LoginMessage {
    QString text;
    int style = 0;
};
// `cleanedName` is the name as checked; LoginAccepted gives an empty text.
LoginMessage LoginFailureMessage(LoginResult result, const QString& cleanedName);

} // namespace qf
