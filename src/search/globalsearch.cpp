// The global search's reads of PROJECTSETUP and of the chosen projects' index tables: the common
// field list and the hit test with its document-security filter.
#include "search/globalsearch.h"
#include "core/errors.h"
#include "core/fieldtype.h"
#include "core/helpers.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "db/creators.h"
#include "platform/jet/jet.h"
#include <algorithm>
#include <array>
#include <utility>

namespace qf {
namespace {

// Rows read at a time while an ordinary user's hit is looked for among secured documents.
constexpr int kSecuredRowsAtOnce = 100;

// The chosen projects' PROJECTSETUP rows: one "PROJID = n" per project joined by " OR ".
QString ChosenProjectsStatement(const QList<qint32>& projects)
{
    QStringList tests;
    for (const qint32 id : projects) tests << QStringLiteral("PROJID = ") + QString::number(id);
    return QStringLiteral("SELECT ALL * FROM PROJECTSETUP WHERE ") + tests.join(QStringLiteral(" OR "));
}

template <typename T>
void SortByName(std::vector<T>& items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const T& a, const T& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
}

// One project's definition as the hit test reads it.
struct ProjectRow {
    qint32 projId = 0;
    QString name;
    std::array<qint16, kProjectFieldSlots + 1> types{};
};

ProjectRow ReadProjectRow(const jet::Recordset& rs)
{
    ProjectRow row;
    row.projId = static_cast<qint32>(rs.field(QStringLiteral("PROJID")).toInteger());
    row.name = rs.field(QStringLiteral("PROJNAME")).toString();
    for (int n = 1; n <= kProjectFieldSlots; ++n) row.types[n] = static_cast<qint16>(rs.field(Numbered("IDTYPE", n)).toInteger());
    return row;
}

// The condition on one project's index rows; empty when the project has no field to search.
// The text is matched literally inside the pattern: a typed "?", "#" or "[" is no wildcard.
QString HitCondition(const GlobalSearchQuery& query, const ProjectRow& row)
{
    const QString pattern = SqlText(QLatin1Char('*') + LikeLiteral(query.text) + QLatin1Char('*'));
    const auto test = [&](int n) { return Numbered("IFIELD", n) + QStringLiteral(" LIKE ") + pattern; };
    if (query.specificField) return test(query.field);
    // A Boolean field's criteria box stays empty when the project is opened (a text there would
    // read as False), so a Boolean column cannot make the hit either.
    QStringList tests;
    for (int n = 1; n <= kProjectFieldSlots; ++n)
        if (row.types[n] > ftNoField && row.types[n] != ftBoolean) tests << test(n);
    return tests.join(QStringLiteral(" OR "));
}

// The security levels the current user belongs to in a project that need not be the open one.
// LoadCurrentUserRights holds the one rule and works on CurrentProject, so it runs on this
// project in its place; the open project's records are put back whatever happens.
QString LevelsInProject(const ProjectRow& row)
{
    struct Restore {
        ProjectRecord project = CurrentProject;
        RightsRecord rights = CurrentRights;
        ~Restore()
        {
            CurrentProject = std::move(project);
            CurrentRights = std::move(rights);
        }
    } restore;
    CurrentProject = ProjectRecord{};
    CurrentProject.gProjID = row.projId;
    CurrentProject.gProjName = row.name;
    LoadCurrentUserRights();
    return CurrentRights.gSecLevels;
}

// The paged search's rule: a document whose SECURELIST names no level is open to everyone, one
// that names levels to the members of any of them.
bool MaySee(const QString& secureList, const QString& userLevels, const SecureListParser& parseSecureList)
{
    const std::vector<qint32> levels = parseSecureList(secureList);
    return levels.empty() ||
        std::any_of(levels.begin(), levels.end(), [&](qint32 id) { return userLevels.contains(DashId(id)); });
}

enum class TableAnswer { Hit, NoHit, Aborted };

// Whether table INDEX<t> holds a matching row the user may see. Administrators see every row, so
// one row answers; otherwise rows are read in INDEXID order, a bounded number at a time.
TableAnswer TableHit(const QString& procedure, jet::Database& db, int t, const QString& condition, bool admin,
                     const QString& userLevels, const SecureListParser& parseSecureList)
{
    const int atOnce = admin ? 1 : kSecuredRowsAtOnce;
    qint32 after = 0;
    for (;;) {
        const QString sql = QStringLiteral("SELECT TOP ") + QString::number(atOnce) +
            QStringLiteral(" INDEXID, SECURELIST FROM INDEX") + QString::number(t) + QStringLiteral(" WHERE (INDEXID > ") +
            QString::number(after) + QStringLiteral(") AND (") + condition + QStringLiteral(") ORDER BY INDEXID");
        int rows = 0;
        bool hit = false;
        const StepResult read = RunStep(procedure, [&] {
            rows = 0;
            jet::Recordset rs = db.openSnapshot(sql);
            for (; !rs.eof() && !hit; rs.moveNext()) {
                ++rows;
                after = static_cast<qint32>(rs.field(0).toInteger());
                hit = admin || MaySee(rs.field(1).toString(), userLevels, parseSecureList);
            }
        });
        if (read == StepResult::Aborted) return TableAnswer::Aborted;
        if (hit) return TableAnswer::Hit;
        if (read == StepResult::Ignored || rows < atOnce) return TableAnswer::NoHit;
    }
}

} // namespace

CommonFieldList FillCommonFieldList(const QList<qint32>& chosenProjects)
{
    const QString procedure = QStringLiteral("FillCommonFieldList");
    CommonFieldList list;
    if (chosenProjects.isEmpty()) {
        list.completed = true;
        return list;
    }
    // Per position: seen, ruled out, and the common type and name.
    std::array<bool, kProjectFieldSlots + 1> seen{}, ruledOut{};
    std::array<qint16, kProjectFieldSlots + 1> types{};
    std::array<QString, kProjectFieldSlots + 1> names{};

    jet::Database db;
    jet::Recordset rs;
    if (RunStep(procedure, [&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); }) == StepResult::Aborted)
        return list;
    if (RunStep(procedure, [&] { rs = db.openSnapshot(ChosenProjectsStatement(chosenProjects)); }) == StepResult::Aborted)
        return list;
    bool any = false;
    if (RunStep(procedure, [&] { any = !rs.noRows(); }) == StepResult::Aborted) return list;
    list.projectsFound = any;
    while (any && !rs.eof()) {
        if (RunStep(procedure, [&] {
                std::array<qint16, kProjectFieldSlots + 1> rowTypes{};
                std::array<QString, kProjectFieldSlots + 1> rowNames{};
                for (int n = 1; n <= kProjectFieldSlots; ++n) {
                    rowTypes[n] = static_cast<qint16>(rs.field(Numbered("IDTYPE", n)).toInteger());
                    rowNames[n] = rs.field(Numbered("IDNAME", n)).toString();
                }
                for (int n = 1; n <= kProjectFieldSlots; ++n) {
                    if (!seen[n]) {
                        seen[n] = true;
                        types[n] = rowTypes[n];
                        names[n] = rowNames[n];
                    } else if (!ruledOut[n]) {
                        ruledOut[n] = rowTypes[n] != types[n] || rowNames[n] != names[n];
                    }
                }
            }) == StepResult::Aborted)
            return list;
        if (RunStep(procedure, [&] { rs.moveNext(); }) == StepResult::Aborted) return list;
    }
    rs.close();
    db.close();

    for (int n = 1; n <= kProjectFieldSlots; ++n)
        if (seen[n] && !ruledOut[n] && types[n] > ftNoField) list.fields.push_back({names[n], n, types[n]});
    SortByName(list.fields);
    list.completed = true;
    return list;
}

ProjectHits FindProjectsWithHits(const GlobalSearchQuery& query, const SecureListParser& parseSecureList)
{
    const QString procedure = QStringLiteral("FindProjectsWithHits");
    ProjectHits found;
    if (query.projects.isEmpty()) return found;
    const bool admin = CurrentUser.gUserAdmin;

    jet::Database central;
    std::vector<ProjectRow> rows;
    if (RunStep(procedure, [&] { central = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); }) ==
        StepResult::Aborted)
        return found;
    if (RunStep(procedure, [&] {
            rows.clear();
            jet::Recordset rs = central.openSnapshot(ChosenProjectsStatement(query.projects));
            for (; !rs.eof(); rs.moveNext()) rows.push_back(ReadProjectRow(rs));
        }) == StepResult::Aborted)
        return found;
    central.close();
    if (rows.empty()) return found;

    for (const ProjectRow& row : rows) {
        const QString condition = HitCondition(query, row);
        if (condition.isEmpty()) continue;
        const QString userLevels = admin ? QString() : LevelsInProject(row);

        jet::Database db;
        if (RunStep(procedure, [&] {
                db = jet::Database::open(db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), row.projId),
                                         jet::OpenMode::ReadOnly);
            }) == StepResult::Aborted) {
            SortByName(found.hits);
            return found;
        }
        for (int t = 1; t <= kIndexTables; ++t) {
            const TableAnswer answer = TableHit(procedure, db, t, condition, admin, userLevels, parseSecureList);
            if (answer == TableAnswer::Aborted) {
                SortByName(found.hits);
                return found;
            }
            if (answer == TableAnswer::Hit) {
                found.hits.push_back({row.name, row.projId});
                break;
            }
        }
    }
    SortByName(found.hits);
    found.completed = true;
    return found;
}

} // namespace qf
