// A user's own password change: checking the current password against USERINFO, storing a new
// one, and the whole check-confirm-store sequence that the password dialog runs on OK.
#pragma once
#include <QString>
#include <QtGlobal>

namespace qf {

// True when the stored password of the user with this USERID is the one typed (as the caller
// has cleaned it). A missing row is reported ("Unable to locate User ID n.") and gives false, and
// so does any error on the way, whatever the answer to its box: an error never lets a password pass.
bool CheckUserPassword(qint32 userId, const QString& typed);

// Stores the new password (as the caller has cleaned it) in its one-way form in the user's
// USERINFO row; true only when the row was written. A missing row is reported as above.
bool SetUserPassword(qint32 userId, const QString& newPassword);

enum class PasswordChangeOutcome {
    WrongCurrent, // the current password did not match: nothing stored
    Mismatch,     // new and confirmation differ after cleaning: nothing stored
    Changed,      // stored
    NotStored,    // the store failed
};

struct PasswordChange {
    PasswordChangeOutcome outcome = PasswordChangeOutcome::WrongCurrent;
    // The texts as cleaned (CleanName). The new and confirmation texts are cleaned only once the
    // current password has passed; until then they are returned as typed.
    QString currentCleaned, newCleaned, confirmCleaned;
};

// The OK of the password dialog without the dialog: cleans the current password and checks it,
// then cleans new and confirmation, compares them exactly and stores the new one.
PasswordChange ChangeOwnPassword(qint32 userId, const QString& currentTyped, const QString& newTyped,
                                 const QString& confirmTyped);

// The box the dialog shows for an outcome: text and style (icon).
struct PasswordChangeMessage {
    QString text;
    int style = 0;
};
PasswordChangeMessage MessageFor(PasswordChangeOutcome outcome);

} // namespace qf
