// RemoveUserOrGroup: the user's or group's row, rights rows and memberships, in one transaction.
#include "security/removeuser.h"
#include "core/errors.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "core/transaction.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"

namespace qf {
namespace {

const QString kProcedure = QStringLiteral("RemoveUserOrGroup");

// Takes the first framed id out of MEMBERS in every row of `table` that lists it.
bool RemoveMembership(jet::Database& sys, const QString& table, qint32 userId)
{
    const QString framed = DashId(userId);
    jet::Recordset rows;
    if (RunStep(kProcedure, [&] {
            rows = sys.openDynaset(QStringLiteral("SELECT MEMBERS FROM ") + table + QStringLiteral(" WHERE MEMBERS LIKE ") +
                                   SqlText(QStringLiteral("*") + LikeLiteral(framed) + QStringLiteral("*")));
        }) == StepResult::Aborted)
        return false;
    for (; rows.isOpen() && !rows.eof(); rows.moveNext()) {
        if (RunStep(kProcedure, [&] {
                const QString members = rows.field(0).toString();
                if (!DashIdListHas(members, userId)) return;
                rows.edit();
                rows.setField(0, jet::Value::text(DashIdListWithout(members, userId)));
                rows.update();
            }) == StepResult::Aborted)
            return false;
    }
    return true;
}

} // namespace

bool RemoveUserOrGroup(qint32 userId)
{
    jet::Database sys;
    if (RunStep(kProcedure, [&] { sys = jet::Database::open(SystemDbFile()); }) == StepResult::Aborted) return false;
    // The four steps are one transaction: an Abort takes back what was already deleted, so that
    // no rights row or membership outlives the row (a reused USERID would inherit it).
    StepTransaction transaction(kProcedure);
    if (!transaction.Begin()) return false;
    return RemoveUserOrGroup(sys, userId) && transaction.Commit();
}

bool RemoveUserOrGroup(jet::Database& sys, qint32 userId)
{
    long deleted = 0;
    if (RunStep(kProcedure, [&] {
            deleted = sys.execute(QStringLiteral("DELETE FROM USERINFO WHERE USERID = ") + QString::number(userId), true);
        }) == StepResult::Aborted)
        return false;
    if (deleted == 0) {
        ui::MsgBox(QStringLiteral("Unable to Remove User/Group ") + QString::number(userId) + QLatin1Char('.'),
                   ui::vbExclamation | ui::vbOKOnly);
        return false;
    }
    if (RunStep(kProcedure, [&] {
            sys.execute(QStringLiteral("DELETE FROM RIGHTSINFO WHERE USERID = ") + QString::number(userId), true);
        }) == StepResult::Aborted)
        return false;
    return RemoveMembership(sys, QStringLiteral("USERINFO"), userId) &&
        RemoveMembership(sys, QStringLiteral("DOCSECINFO"), userId);
}

} // namespace qf
