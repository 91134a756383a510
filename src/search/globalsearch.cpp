// The global search's reads of PROJECTSETUP and of the chosen projects' index tables: the common
// field list and the hit test with its document-security filter.
#include "search/globalsearch.h"
#include "core/errors.h"
#include "core/fieldtype.h"
#include "core/helpers.h"
#include "core/rights.h"
#include "core/session.h"
#include "db/creators.h"
#include "platform/jet/forwardreader.h"
#include "platform/jet/jet.h"
#include "search/criteriavalues.h"
#include "search/securelist.h"
#include <algorithm>
#include <array>

namespace qf {
namespace {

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
// The cleaned text holds no "*", so it is matched literally inside the pattern: a typed "?", "#"
// or "[" is no wildcard.
QString HitCondition(const GlobalSearchQuery& query, const ProjectRow& row)
{
    const QString pattern = SqlCriteriaPattern(QLatin1Char('*') + query.text + QLatin1Char('*'));
    const auto test = [&](int n) { return Numbered("IFIELD", n) + QStringLiteral(" LIKE ") + pattern; };
    if (query.specificField) return test(query.field);
    // A Boolean field's criteria box stays empty when the project is opened (a text there would
    // read as False), so a Boolean column cannot make the hit either.
    QStringList tests;
    for (int n = 1; n <= kProjectFieldSlots; ++n)
        if (row.types[n] > ftNoField && row.types[n] != ftBoolean) tests << test(n);
    return tests.join(QStringLiteral(" OR "));
}

enum class TableAnswer { Hit, NoHit, Aborted };

// Whether table INDEX<t> holds a matching row the user may see. The rows are read in INDEXID
// order up to the first one the user may see (an administrator's first row); a Retry reads on
// after the last row found hidden.
TableAnswer TableHit(const QString& procedure, jet::Database& db, int t, const QString& condition, bool admin,
                     const QString& userLevels)
{
    qint32 after = 0;
    bool hit = false;
    const StepResult read = RunStep(procedure, [&] {
        const QString sql = QStringLiteral("SELECT INDEXID, SECURELIST FROM INDEX") + QString::number(t) +
            QStringLiteral(" WHERE (INDEXID > ") + QString::number(after) + QStringLiteral(") AND (") + condition +
            QStringLiteral(") ORDER BY INDEXID");
        jet::forEachRow(db, sql, [&](const jet::ForwardRow& row) {
            const qint32 indexId = static_cast<qint32>(row.field(0).toInteger());
            if (SecureListAccess(row.field(1).toString(), admin, userLevels) != DocumentAccess::Hidden) {
                hit = true;
                return false;
            }
            after = indexId;
            return true;
        });
    });
    if (read == StepResult::Aborted) return TableAnswer::Aborted;
    return hit ? TableAnswer::Hit : TableAnswer::NoHit;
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

ProjectHits FindProjectsWithHits(const GlobalSearchQuery& query)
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
    if (rows.empty()) return found;

    for (const ProjectRow& row : rows) {
        const QString condition = HitCondition(query, row);
        if (condition.isEmpty()) continue;
        // The levels the user belongs to in this project, which need not be the open one.
        const QString userLevels = admin ? QString() : UserSecurityLevels(central, row.projId, CurrentUser.gUserID);

        jet::Database db;
        if (RunStep(procedure, [&] {
                db = jet::Database::open(db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), row.projId),
                                         jet::OpenMode::ReadOnly);
            }) == StepResult::Aborted) {
            SortByName(found.hits);
            return found;
        }
        for (int t = 1; t <= kIndexTables; ++t) {
            const TableAnswer answer = TableHit(procedure, db, t, condition, admin, userLevels);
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
    central.close();
    SortByName(found.hits);
    found.completed = true;
    return found;
}

} // namespace qf
