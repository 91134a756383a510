// Reading a project's definition from PROJECTSETUP of ZRBSYS.MDB into CurrentProject, and the
// wildcard option kept in its IDOPTIONS columns.
#include "core/project.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include <functional>

namespace qf {
namespace {

const QString kWildcardKey = QStringLiteral("WILDCARDS:");

} // namespace

// For "WILDCARDS:2" followed by a NUL, key is 0, start is 10 and end is 11, so the text "2" gives
// mode 2. The same text without the NUL gives 0, although a digit is there.
qint16 WildcardModeFromOptions(const QString& options)
{
    const qsizetype key = options.indexOf(kWildcardKey); // case counts: "wildcards:" is no option
    if (key < 0) return 0;
    const qsizetype start = key + kWildcardKey.size();
    // The search begins behind the key, so a NUL that ends some earlier part of the text is not
    // taken for the end of the number.
    const qsizetype end = options.indexOf(QChar(0), start);
    if (end < 0) return 0;
    // A fraction is rounded, halves to even, so "2.5" gives 2; "40000" is above 32767 and throws,
    // which callers have to expect.
    return RoundedOrOverflow<qint16>(LeadingNumber(options.mid(start, end - start)));
}

// The closing NUL is part of the format: without it WildcardModeFromOptions would read the mode
// back as 0.
QString IDOptionsText(qint16 wildcardMode) { return kWildcardKey + QString::number(wildcardMode) + QChar(0); }

qint32 GetProjectID(const QString& name)
{
    const QString procedure = QStringLiteral("GetProjectID");
    qint32 id = 0;
    jet::Database db;
    jet::Recordset rs;
    if (RunStep(procedure, [&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); }) == StepResult::Aborted)
        return id;
    // The name is matched literally: a name holding LIKE's pattern characters finds only itself.
    if (RunStep(procedure, [&] {
            rs = db.openSnapshot(QStringLiteral("SELECT PROJID FROM PROJECTSETUP WHERE PROJNAME LIKE ") + SqlLikeName(name));
        }) == StepResult::Aborted)
        return id;
    // The outcome needs no test, because id is returned either way and stays 0 unless the
    // assignment is reached.
    RunStep(procedure, [&] {
        if (!rs.noRows()) id = static_cast<qint32>(rs.field(0).toInteger());
    });
    return id;
}

DataGroupInfoValue GetDataGroupInfo(const QString& procedure, const QString& name, const QString& column)
{
    DataGroupInfoValue found;
    jet::Database db;
    jet::Recordset rs;
    // Each step overwrites the flag, so the function must return at the first abort; a later step
    // that succeeded would clear it.
    const auto step = [&](const std::function<void()>& body) {
        found.aborted = RunStep(procedure, body) == StepResult::Aborted;
        return !found.aborted;
    };
    if (!step([&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); })) return found;
    // The name is compared literally: a name holding LIKE's pattern characters finds only its own row.
    if (!step([&] {
            rs = db.openSnapshot(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM DGINFO WHERE DGNAME LIKE ") +
                                 SqlLikeName(name));
        }))
        return found;
    step([&] {
        // After an ignored failure to open the query, rs is still closed and counts as having no
        // row. A row whose column is Null does set value, to a Null, which keeps it distinct from
        // no row.
        if (rs.isOpen() && !rs.noRows()) found.value = rs.field(0);
    });
    return found;
}

bool LoadProjectInfo(qint32 projectId)
{
    const QString procedure = QStringLiteral("LoadProjectInfo");
    ProjectRecord& p = CurrentProject;
    // p refers to the shared record itself, so it is emptied before the first step that can fail;
    // otherwise an early return would leave the previous project's fields in place.
    p = {};
    // An ignored error also gives true, and the field that step was to fill keeps its emptied
    // state.
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; };

    jet::Database db;
    jet::Recordset rs;
    if (!step([&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); })) return false;
    if (!step([&] {
            rs = db.openSnapshot(QStringLiteral("SELECT ALL * FROM PROJECTSETUP WHERE PROJID = ") + QString::number(projectId));
        }))
        return false;

    bool missing = true; // a failed test leads to the message, as a missing row does
    if (!step([&] { missing = rs.noRows(); })) return false;
    if (missing) {
        SharedMsgBox(procedure,
                     QStringLiteral("Unable to locate project information for Project ID ") + QString::number(projectId) +
                         QLatin1Char('.'),
                     ui::vbExclamation, ui::vbOK);
        return false;
    }

    if (!step([&] { p.gProjName = RequiredValue(rs.field(QStringLiteral("PROJNAME"))).toString(); })) return false;
    // Set only once the name step has passed, so an abort there leaves the ID as emptied.
    p.gProjID = projectId;
    // Rows written before the column existed hold Null: no full text.
    if (!step([&] { p.gProjFullText = rs.field(QStringLiteral("FULLTEXT")).toBool(); })) return false;

    // Slots count from 1 like the column suffixes. Each column has its own step, so ignoring an
    // error loses that one value and not the rest of the slot.
    for (int n = 1; n <= kProjectFieldSlots; ++n) {
        if (!step([&] { p.gIDName[n] = RequiredValue(rs.field(Numbered("IDNAME", n))).toString(); })) return false;
        if (!step([&] { p.gIDType[n] = RoundedOrOverflow<qint16>(RequiredValue(rs.field(Numbered("IDTYPE", n))).toDouble()); }))
            return false;
        if (!step([&] { p.gIDFormat[n] = RequiredValue(rs.field(Numbered("IDFORMAT", n))).toString(); })) return false;
        // This 0 stands when the options text throws, as with "WILDCARDS:40000" and its NUL, and
        // the error is ignored.
        p.gIDWildcard[n] = 0;
        if (!step([&] { p.gIDWildcard[n] = WildcardModeFromOptions(rs.field(Numbered("IDOPTIONS", n)).toString()); }))
            return false;
    }
    return true;
}

} // namespace qf
