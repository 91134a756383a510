// Checking and storing a user's own password in USERINFO of the central database, and the
// sequence the password dialog runs on OK, so that it can be exercised without the window.
#include "app/changepassword.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/password.h"
#include "core/session.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"

namespace qf {
namespace {

QString PasswordRowSql(qint32 userId)
{
    // USERID is the table's primary key: at most one row.
    return QStringLiteral("SELECT PASSWORD FROM USERINFO WHERE USERID = ") + QString::number(userId);
}

void ReportMissingUser(qint32 userId)
{
    ui::MsgBox(QStringLiteral("Unable to locate User ID ") + QString::number(userId) + QStringLiteral("."), ui::vbInformation);
}

// Runs one step under the Abort/Retry/Ignore rule; true only when it ran to its end. Both
// operations stop at any error that was not retried away: an ignored open, read or write leaves
// nothing on which the next step could honestly go on.
bool Step(const QString& procedure, const std::function<void()>& step) { return RunStep(procedure, step) == StepResult::Done; }

// Opens the central database and the user's password row (for update when `forUpdate`); false when a
// step failed or the user has no row, which is then reported.
bool OpenPasswordRow(const QString& procedure, qint32 userId, bool forUpdate, jet::Database& db, jet::Recordset& row)
{
    const jet::OpenMode mode = forUpdate ? jet::OpenMode::Shared : jet::OpenMode::ReadOnly;
    if (!Step(procedure, [&] { db = jet::Database::open(SystemDbFile(), mode); })) return false;
    if (!Step(procedure,
              [&] { row = forUpdate ? db.openDynaset(PasswordRowSql(userId)) : db.openSnapshot(PasswordRowSql(userId)); }))
        return false;
    bool found = false;
    if (!Step(procedure, [&] { found = !row.noRows(); })) return false;
    if (!found) ReportMissingUser(userId);
    return found;
}

} // namespace

bool CheckUserPassword(qint32 userId, const QString& typed)
{
    const QString procedure = QStringLiteral("CheckUserPassword");
    jet::Database db;
    jet::Recordset row;
    if (!OpenPasswordRow(procedure, userId, false, db, row)) return false;
    // Stored passwords are one-way hashes: the typed text is checked against the hash.
    return RunAccessTest(procedure, [&] { return PasswordMatches(typed, row.field(QStringLiteral("PASSWORD")).toString()); });
}

bool SetUserPassword(qint32 userId, const QString& newPassword)
{
    const QString procedure = QStringLiteral("SetUserPassword");
    jet::Database db;
    jet::Recordset row;
    if (!OpenPasswordRow(procedure, userId, true, db, row)) return false;
    QString stored;
    if (!Step(procedure, [&] { stored = EncodePassword(newPassword); })) return false;
    if (!Step(procedure, [&] {
            row.edit();
            row.setField(QStringLiteral("PASSWORD"), jet::Value::text(stored));
        }))
        return false;
    // Only a row that was written counts: an ignored failure here must not read as a change.
    return Step(procedure, [&] { row.update(); });
}

PasswordChange ChangeOwnPassword(qint32 userId, const QString& currentTyped, const QString& newTyped, const QString& confirmTyped)
{
    PasswordChange change;
    change.currentCleaned = CleanName(currentTyped);
    change.newCleaned = newTyped;
    change.confirmCleaned = confirmTyped;
    if (!CheckUserPassword(userId, change.currentCleaned)) {
        change.outcome = PasswordChangeOutcome::WrongCurrent;
        return change;
    }
    change.newCleaned = CleanName(newTyped);
    change.confirmCleaned = CleanName(confirmTyped);
    if (change.newCleaned != change.confirmCleaned) {
        change.outcome = PasswordChangeOutcome::Mismatch;
        return change;
    }
    // No rule on the new password itself: it may be empty, and it may equal the current one.
    change.outcome =
        SetUserPassword(userId, change.newCleaned) ? PasswordChangeOutcome::Changed : PasswordChangeOutcome::NotStored;
    return change;
}

PasswordChangeMessage MessageFor(PasswordChangeOutcome outcome)
{
    switch (outcome) {
    case PasswordChangeOutcome::WrongCurrent:
        return {QStringLiteral("The password you have entered is incorrect."), ui::vbInformation};
    case PasswordChangeOutcome::Mismatch:
        return {QStringLiteral("The confirmed password does not match the new password you have entered."), ui::vbInformation};
    case PasswordChangeOutcome::Changed: return {QStringLiteral("Your password was successfully changed."), ui::vbInformation};
    case PasswordChangeOutcome::NotStored: return {QStringLiteral("Unable to change password."), ui::vbExclamation};
    }
    return {};
}

} // namespace qf
