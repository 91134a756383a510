// The effective rights and security levels of the current user in the open project, and the
// shared writes of rights rows and user or group rows in ZRBSYS.MDB.
#include "core/rights.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/password.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include <functional>
#include <optional>
#include <vector>

namespace qf {
namespace {

const QLatin1Char kGranted('1');
const QLatin1Char kNotGranted('0');

// The rights and the levels are read under the one name, wherever the levels are asked for.
const QString kRightsProcedure = QStringLiteral("LoadCurrentUserRights");

// A step of the rights computation; false when it was aborted.
bool RightsStep(const std::function<void()>& body) { return RunStep(kRightsProcedure, body) != StepResult::Aborted; }

// PROJRIGHTS of the first rights row of `id` in the project of that name (Null read as the
// empty text); nullopt when there is none. The name is compared literally, ignoring letter case.
std::optional<QString> RightsRow(jet::Database& db, const QString& projName, qint32 id)
{
    jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT PROJRIGHTS FROM RIGHTSINFO WHERE PROJNAME LIKE ") +
                                        SqlLikeName(projName) + QStringLiteral(" AND USERID = ") + QString::number(id));
    if (rs.noRows()) return std::nullopt;
    return rs.field(0).toString();
}

// The DashIdList of the project's security levels whose MEMBERS list `memberId`, in table order.
QString LevelsListing(jet::Database& db, qint32 projId, qint32 memberId)
{
    jet::Recordset rs =
        db.openSnapshot(QStringLiteral("SELECT LEVELID FROM DOCSECINFO WHERE PROJID = ") + QString::number(projId) +
                        QStringLiteral(" AND MEMBERS LIKE '*") + DashId(memberId) + QStringLiteral("*'"));
    QString levels;
    for (; !rs.eof(); rs.moveNext()) levels += DashId(static_cast<qint32>(rs.field(0).toInteger()));
    return levels;
}

// The USERIDs of the groups whose MEMBERS list `userId` (direct membership only).
std::vector<qint32> GroupsListing(jet::Database& db, qint32 userId)
{
    jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT USERID FROM USERINFO WHERE MEMBERS LIKE '*") + DashId(userId) +
                                        QStringLiteral("*'"));
    std::vector<qint32> groups;
    for (; !rs.eof(); rs.moveNext()) groups.push_back(static_cast<qint32>(rs.field(0).toInteger()));
    return groups;
}

// Adds to `levels` the levels listing the user, then those listing each group that lists the
// user. `beforeLevels`, when given, runs for the user (`own` true) and then for each group ahead
// of the levels of that id. Each step adds its findings only once it has run to its end, so a
// Retry never adds twice. False once a step was aborted or `beforeLevels` gave false.
bool AddSecurityLevels(jet::Database& db, qint32 projId, qint32 userId, QString& levels,
                       const std::function<bool(qint32 id, bool own)>& beforeLevels)
{
    const auto member = [&](qint32 id, bool own) {
        if (beforeLevels && !beforeLevels(id, own)) return false;
        return RightsStep([&] { levels += LevelsListing(db, projId, id); });
    };
    if (!member(userId, true)) return false;
    std::vector<qint32> groups;
    if (!RightsStep([&] { groups = GroupsListing(db, userId); })) return false;
    for (const qint32 group : groups)
        if (!member(group, false)) return false;
    return true;
}

} // namespace

bool HasRight(const QString& rights, int position)
{
    return position >= 1 && position <= rights.size() && rights.at(position - 1) == kGranted;
}

bool UserHasRight(int position) { return CurrentUser.gUserAdmin || HasRight(CurrentRights.gRights, position); }

QString DashId(qint32 id) { return QLatin1Char('-') + QString::number(id) + QLatin1Char('-'); }

void LoadCurrentUserRights()
{
    if (CurrentUser.gUserAdmin) return;
    const QString noRights(kRightsLength, kNotGranted);
    const QString& projName = CurrentProject.gProjName;

    // The levels are emptied before anything can fail, so that an aborted computation never
    // leaves the levels of an earlier user or project in place.
    CurrentRights.gSecLevels.clear();
    const auto aborted = [&] { CurrentRights.gRights = noRights; };

    jet::Database db;
    if (!RightsStep([&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); })) return aborted();

    QString w = noRights;
    // The rights row of the user and of each group is read ahead of its levels.
    const auto addRights = [&](qint32 id, bool own) {
        return RightsStep([&] {
            const auto row = RightsRow(db, projName, id);
            if (!row) return;
            // The user's own row: filled up with "0" to 25 characters, cut after 25, blanks kept.
            if (own) {
                w = (*row + noRights).left(kRightsLength);
                return;
            }
            // Spaces off both ends, as a group's rights row is read.
            const QString granted = TrimSpaces(*row);
            for (int k = 0; k < kRightsLength && k < granted.size(); ++k)
                if (granted.at(k) == kGranted) w[k] = kGranted;
        });
    };
    if (!AddSecurityLevels(db, CurrentProject.gProjID, CurrentUser.gUserID, CurrentRights.gSecLevels, addRights))
        return aborted();
    db.close();

    // Only the own row can hold other characters here; any of them grants the right.
    for (QChar& c : w)
        if (c != kNotGranted) c = kGranted;
    CurrentRights.gRights = w;
}

QString UserSecurityLevels(jet::Database& central, qint32 projId, qint32 userId)
{
    QString levels;
    AddSecurityLevels(central, projId, userId, levels, {});
    return levels;
}

bool SaveUserProjectRights(const QString& rights, qint32 userId, const QString& projName)
{
    const QString procedure = QStringLiteral("SaveUserProjectRights");
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body); };

    jet::Database db;
    jet::Recordset rows;
    if (step([&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::Shared); }) == StepResult::Aborted) return false;
    const QString select = QStringLiteral("SELECT PROJRIGHTS FROM RIGHTSINFO WHERE PROJNAME LIKE ") + SqlLikeName(projName) +
        QStringLiteral(" AND USERID = ") + QString::number(userId);
    if (step([&] { rows = db.openDynaset(select); }) == StepResult::Aborted) return false;

    bool found = true; // an ignored test runs the step it guards, which then meets the error itself
    if (step([&] { found = !rows.noRows(); }) == StepResult::Aborted) return false;
    if (found) {
        // Only the first matching row is written; a second one stays as it was.
        return step([&] {
                   rows.edit();
                   rows.setField(QStringLiteral("PROJRIGHTS"), jet::Value::text(rights));
                   rows.update();
               }) == StepResult::Done;
    }
    rows.close();

    long affected = 0;
    const QString insert = QStringLiteral("INSERT INTO RIGHTSINFO (USERID, PROJNAME, PROJRIGHTS) VALUES (") +
        QString::number(userId) + QStringLiteral(", ") + SqlText(projName) + QStringLiteral(", ") + SqlText(rights) +
        QLatin1Char(')');
    if (step([&] { affected = db.execute(insert); }) == StepResult::Aborted) return false;
    if (affected >= 1) return true;
    // The table refused the row without an error (the statement does not fail on a refused row).
    SharedMsgBox(procedure, QStringLiteral("Unable to update user rights."), ui::vbInformation, ui::vbOK);
    return false;
}

qint32 AddUserOrGroup(const QString& name, const QString& password, qint16 userAdmin, const QString& members, bool interactive)
{
    const QString procedure = QStringLiteral("AddUserOrGroup");
    // Without a user at the screen the first error ends the operation quietly, so that an
    // unattended load creating a project's groups is never stopped by a box.
    const auto step = [&](const std::function<void()>& body) {
        if (interactive) return RunStep(procedure, body);
        return PassOverError(body) ? StepResult::Done : StepResult::Aborted;
    };

    jet::Database db;
    if (step([&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::Shared); }) == StepResult::Aborted) return 0;

    qint32 newId = 1; // an empty table starts at 1
    if (step([&] {
            jet::Recordset highest = db.openSnapshot(QStringLiteral("SELECT MAX(USERID) FROM USERINFO"));
            const jet::Value max = highest.field(0);
            newId = max.isNull() ? 1 : static_cast<qint32>(max.toInteger() + 1);
        }) == StepResult::Aborted)
        return 0;

    // Users and groups share one name space, and letter case does not make a name new.
    jet::Recordset users;
    if (step([&] {
            users = db.openDynaset(QStringLiteral("SELECT * FROM USERINFO WHERE USERNAME LIKE ") + SqlLikeName(name));
        }) == StepResult::Aborted)
        return 0;
    bool taken = true; // a failed test must not let a second row of the name in
    if (step([&] { taken = !users.noRows(); }) == StepResult::Aborted) return 0;
    if (taken) {
        if (interactive)
            SharedMsgBox(procedure, QStringLiteral("The name ") + name + QStringLiteral(" is already in use."), ui::vbInformation,
                         ui::vbOK);
        return 0;
    }

    const StepResult added = step([&] {
        users.addNew();
        users.setField(QStringLiteral("USERNAME"), jet::Value::text(name));
        // A group never logs in: its PASSWORD stays empty rather than holding a hash of nothing.
        const bool noPassword = userAdmin == -1 && password.isEmpty();
        users.setField(QStringLiteral("PASSWORD"), jet::Value::text(noPassword ? QString() : EncodePassword(password)));
        users.setField(QStringLiteral("USERADMIN"), jet::Value::integer(userAdmin));
        users.setField(QStringLiteral("MEMBERS"), jet::Value::text(members));
        users.setField(QStringLiteral("USERID"), jet::Value::integer(newId));
        users.update();
    });
    return added == StepResult::Done ? newId : 0;
}

QString ViewGroupName(const QString& projectName) { return QStringLiteral("VIEW ") + projectName; }
QString AllGroupName(const QString& projectName) { return QStringLiteral("ALL ") + projectName; }

void AddDefaultProjectGroups(const QString& projectName, const QString& allGroupRights)
{
    const std::pair<QString, QString> groups[] = {{ViewGroupName(projectName), QLatin1String(kViewGroupRights)},
                                                  {AllGroupName(projectName), allGroupRights}};
    for (const auto& [name, rights] : groups) {
        const qint32 groupId = AddUserOrGroup(name, QString(), -1, QString(), false);
        if (groupId > 0) SaveUserProjectRights(rights, groupId, projectName);
    }
}

} // namespace qf
