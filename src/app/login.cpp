// The login check against USERINFO of the central database, and the login dialog's remembered
// name and failure messages.
#include "app/login.h"
#include "core/errors.h"
#include "core/ini.h"
#include "core/password.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"

namespace qf {

LoginResult VerifyLogin(const QString& name, const QString& password)
{
    const QString procedure = QStringLiteral("VerifyLogin");
    jet::Database db;
    jet::Recordset users;

    // Opening: an ignored failure goes on, and the next step then meets the closed object.
    if (RunStep(procedure, [&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); }) == StepResult::Aborted)
        return LoginError;
    // "=" is the engine's text comparison, which ignores letter case; groups (USERADMIN -1) never log in.
    const QString sql = QStringLiteral("SELECT USERNAME, PASSWORD, USERADMIN, USERID FROM USERINFO WHERE USERNAME = ") +
        SqlText(name) + QStringLiteral(" AND USERADMIN >= 0");
    if (RunStep(procedure, [&] { users = db.openSnapshot(sql); }) == StepResult::Aborted) return LoginError;

    bool found = false;
    switch (RunStep(procedure, [&] { found = !users.noRows(); })) {
    case StepResult::Aborted: return LoginError;
    case StepResult::Ignored: return LoginNoSuchUser; // a test that failed decides against the login
    case StepResult::Done: break;
    }
    if (!found) return LoginNoSuchUser;

    // Stored passwords are one-way hashes: the typed password is checked against the hash.
    QString stored;
    if (RunStep(procedure, [&] { stored = users.field(QStringLiteral("PASSWORD")).toString().trimmed(); }) != StepResult::Done)
        return LoginError;
    if (!PasswordMatches(password, stored)) return LoginWrongPassword;

    UserRecord user;
    if (RunStep(procedure, [&] { user.gUserName = users.field(QStringLiteral("USERNAME")).toString().trimmed(); }) !=
        StepResult::Done)
        return LoginError;
    if (RunStep(procedure, [&] { user.gUserID = static_cast<qint32>(users.field(QStringLiteral("USERID")).toInteger()); }) !=
        StepResult::Done)
        return LoginError;
    // An administrator flag that cannot be read logs the user in as an ordinary user.
    if (RunStep(procedure, [&] { user.gUserAdmin = users.field(QStringLiteral("USERADMIN")).toInteger() == 1; }) ==
        StepResult::Aborted)
        return LoginError;

    CurrentUser = user; // the three fields change together or not at all
    return LoginAccepted;
}

QString DefaultLoginName()
{
    const QString remembered = ReadIni(QStringLiteral("LOGIN"), QStringLiteral("DEFAULTNAME"), QString()).trimmed();
    return remembered.isEmpty() ? QStringLiteral("ADMIN") : remembered;
}

void RememberLoginName(const QString& cleanedName)
{
    WriteIni(QStringLiteral("LOGIN"), QStringLiteral("DEFAULTNAME"), cleanedName);
}

LoginMessage LoginFailureMessage(LoginResult result, const QString& cleanedName)
{
    switch (result) {
    case LoginNoSuchUser:
        return {QStringLiteral("User ") + cleanedName + QStringLiteral(" could not be located."), ui::vbInformation};
    case LoginWrongPassword: return {QStringLiteral("Invalid Password"), ui::vbInformation};
    case LoginError: return {QStringLiteral("An error occurred while verifying your login."), ui::vbExclamation};
    case LoginAccepted: break;
    }
    return {};
}

} // namespace qf
