// Filling the project outline. Only a "1" at the start of a rights row lets a user see a project
// here, although the effective rights count any character but "0" of the own row as granted.
#include "app/main/projectoutline.h"
#include "core/errors.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "platform/jet/jet.h"
#include <functional>
#include <vector>

namespace qf {
namespace {

const QString kProcedure = QStringLiteral("FillProjectOutline");

enum class Access { Granted, Denied, Aborted };

// A test that decides access: an error the user ignores decides against it, Abort ends the filling.
Access Test(const std::function<bool()>& test)
{
    bool granted = false;
    switch (RunStep(kProcedure, [&] { granted = test(); })) {
    case StepResult::Done: return granted ? Access::Granted : Access::Denied;
    case StepResult::Ignored: return Access::Denied;
    default: return Access::Aborted;
    }
}

// Whether the first rights row of `id` in the project starts with "1".
bool RowGrantsViewing(jet::Database& db, qint32 id, const QString& projName)
{
    jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT PROJRIGHTS FROM RIGHTSINFO WHERE USERID = ") +
                                        QString::number(id) + QStringLiteral(" AND PROJNAME LIKE ") + SqlLikeName(projName));
    return !rs.noRows() && rs.field(0).toString().startsWith(QLatin1Char('1'));
}

// The first group listing the user whose row grants viewing decides; no further group is read.
Access GroupGrantsViewing(jet::Database& db, const QString& projName)
{
    std::vector<qint32> groups;
    const Access listed = Test([&] {
        groups.clear();
        jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT USERID FROM USERINFO WHERE MEMBERS LIKE '*") +
                                            DashId(CurrentUser.gUserID) + QStringLiteral("*'"));
        for (; !rs.eof(); rs.moveNext()) groups.push_back(static_cast<qint32>(rs.field(0).toInteger()));
        return true;
    });
    if (listed != Access::Granted) return listed;
    for (const qint32 group : groups) {
        const Access a = Test([&] { return RowGrantsViewing(db, group, projName); });
        if (a != Access::Denied) return a;
    }
    return Access::Denied;
}

} // namespace

QString OutlineItemText(const QString& projName) { return QLatin1Char(' ') + projName; }

void FillProjectOutline(ProjectOutlineSink& outline)
{
    const auto step = [](const std::function<void()>& body) { return RunStep(kProcedure, body) != StepResult::Aborted; };

    jet::Database db;
    jet::Recordset projects;
    if (!step([&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); })) return;
    if (!step([&] { projects = db.openSnapshot(QStringLiteral("SELECT PROJNAME, PROJID FROM PROJECTSETUP ORDER BY PROJNAME")); }))
        return;
    outline.ClearItems();
    if (CurrentUser.gUserName.isEmpty() || !projects.isOpen()) return;

    for (; !projects.eof(); projects.moveNext()) {
        QString name;
        qint32 projId = 0;
        if (!step([&] {
                name = projects.field(0).toString();
                projId = static_cast<qint32>(projects.field(1).toInteger());
            }))
            return;
        Access access = Access::Granted;
        if (!CurrentUser.gUserAdmin) {
            access = Test([&] { return RowGrantsViewing(db, CurrentUser.gUserID, name); });
            if (access == Access::Denied) access = GroupGrantsViewing(db, name);
        }
        if (access == Access::Aborted) return;
        if (access == Access::Granted) outline.AddItem(OutlineItemText(name), projId);
    }
}

} // namespace qf
