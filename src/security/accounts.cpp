// Reading and rewriting USERINFO rows for the users and groups window and its two dialogs.
#include "security/accounts.h"
#include "core/errors.h"
#include "core/rights.h"
#include "core/session.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include "security/uniquename.h"

namespace qf {
namespace {

// The users' rows (USERADMIN 0 or more) or the groups' (below 0), as USERNAME with USERID.
std::vector<ListEntry> AccountRows(const QString& procedure, const char* condition)
{
    // The first selected column becomes the entry's name and the second its id; the callers rely
    // on this order.
    return ReadListEntries(procedure,
                           QStringLiteral("SELECT USERNAME, USERID FROM USERINFO WHERE USERADMIN ") + QLatin1String(condition));
}

} // namespace

UserAndGroupRows LoadUserAndGroupRows()
{
    const QString procedure = QStringLiteral("LoadUserAndGroupLists");
    return {AccountRows(procedure, ">= 0"), AccountRows(procedure, "< 0")};
}

std::optional<UserInfo> LoadUserInfo(qint32 userId)
{
    // Refused before any read and without a message, since no row is looked for.
    if (userId < 1) return std::nullopt;
    bool complete = false;
    // USERADMIN travels in the entry's id here, which is why it is cast back to qint16 below.
    const std::vector<ListEntry> rows = ReadListEntries(
        QStringLiteral("LoadUserInfo"),
        QStringLiteral("SELECT USERNAME, USERADMIN FROM USERINFO WHERE USERID = ") + QString::number(userId), &complete);
    if (!rows.empty()) return UserInfo{rows.front().name, static_cast<qint16>(rows.front().id)};
    // An empty result means a missing row only if the read ran to its end; after an aborted read
    // the box would be wrong.
    if (complete)
        ui::MsgBox(QStringLiteral("Unable to locate User ID ") + QString::number(userId) + QLatin1Char('.'), ui::vbExclamation);
    return std::nullopt;
}

bool UpdateUserOrGroup(qint32 userId, const QString& name, const std::optional<QString>& password, qint16 userAdmin,
                       const QString& members)
{
    // Carries the reason out of the write step, so that the box for a missing row appears only
    // after WriteUnderFreeName has returned. A name already in use leaves it false.
    bool missing = false;
    const bool written = WriteUnderFreeName(
        QStringLiteral("UpdateUserOrGroup"), name, [&](jet::Database& db) { return UserNameTaken(db, name, userId); },
        [&](jet::Database& db) {
            // Passing userId to the name test above lets an account keep its own name; this row is
            // the one that the test leaves out.
            jet::Recordset row =
                db.openDynaset(QStringLiteral("SELECT * FROM USERINFO WHERE USERID = ") + QString::number(userId));
            missing = row.noRows();
            if (missing) return false;
            row.edit();
            row.setField(QStringLiteral("USERNAME"), jet::Value::text(name));
            // The flag goes along with the password because a group's empty password is stored as
            // empty text, not as a hash. Without a password the field is not touched, so the edit
            // keeps the stored one.
            if (password) row.setField(QStringLiteral("PASSWORD"), jet::Value::text(StoredPassword(*password, userAdmin)));
            row.setField(QStringLiteral("USERADMIN"), jet::Value::integer(userAdmin));
            row.setField(QStringLiteral("MEMBERS"), jet::Value::text(members));
            row.update();
            return true;
        });
    if (missing)
        ui::MsgBox(QStringLiteral("Unable to Locate UserID ") + QString::number(userId) + QLatin1Char('.'), ui::vbExclamation);
    return written;
}

GroupMembers LoadGroupMembers(qint32 groupId)
{
    const QString procedure = QStringLiteral("LoadGroupMembers");
    GroupMembers group;
    QString memberText;
    // An id of 0 or below skips the read. The member text then stays empty, and every user falls
    // among the non-members.
    if (groupId > 0) {
        bool found = false;
        const StepResult read = RunStep(procedure, [&] {
            jet::Database db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly);
            jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT USERNAME, MEMBERS FROM USERINFO WHERE USERID = ") +
                                                QString::number(groupId));
            found = !rs.noRows();
            if (!found) return;
            group.name = rs.field(0).toString();
            memberText = rs.field(1).toString();
        });
        // An abort returns before the users are read, so both lists are empty, unlike those of a
        // new group.
        if (read == StepResult::Aborted) return group;
        // A group gone meanwhile reads as a new one: no name, nobody a member.
        if (read == StepResult::Done && !found)
            ui::MsgBox(QStringLiteral("Unable to locate Group ID ") + QString::number(groupId) +
                           QStringLiteral(" to obtain a user list."),
                       ui::vbExclamation);
    }
    // With a member text of "-3--12-", users 3 and 12 become members and user 1 does not, because
    // an id counts only together with its dashes. Ids in the text that belong to no user row
    // appear in neither list.
    for (const ListEntry& user : AccountRows(procedure, ">= 0"))
        (DashIdListHas(memberText, user.id) ? group.members : group.nonMembers).push_back(user);
    return group;
}

} // namespace qf
