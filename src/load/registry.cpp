// The lookups in DGINFO for one data group: its last load date and the last loaded position of
// one of its projects, each opening ZRBSYS.MDB for the call only and writing nothing.
#include "load/registry.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "core/values/valueformat.h"
#include "platform/jet/jet.h"

namespace qf {
namespace {

// The first value of `column` in the data group's DGINFO rows, read under the error rule; nullopt
// when there is no row or the lookup was abandoned.
std::optional<jet::Value> FirstRowValue(const QString& procedure, const QString& column, const QString& name)
{
    std::optional<jet::Value> value;
    jet::Database db;
    jet::Recordset rs;
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; };
    if (!step([&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); })) return value;
    if (!step([&] {
            rs = db.openSnapshot(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM DGINFO WHERE DGNAME LIKE ") +
                                 SqlLikeName(name));
        }))
        return value;
    step([&] {
        if (rs.isOpen() && !rs.noRows()) value = rs.field(0);
    });
    return value;
}

} // namespace

QString CommaIdEntry(qint32 projectId) { return QLatin1Char(',') + QString::number(projectId) + QLatin1Char(','); }

QString LastIdEntry(qint32 groupProject, qint32 lastPosition)
{
    return QLatin1Char('\t') + QString::number(groupProject) + QLatin1Char('=') + QString::number(lastPosition) +
        QLatin1Char('\t');
}

QString GetDataGroupLoadDate(const QString& DataGroupName)
{
    const std::optional<jet::Value> date =
        FirstRowValue(QStringLiteral("GetDataGroupLoadDate"), QStringLiteral("LOADDATE"), DataGroupName);
    if (!date || date->isNull()) return QString();
    return FormatDate(date->toDouble(), QStringLiteral("mm/dd/yyyy"));
}

QString LastIdFromList(const QString& lastIdList, qint32 groupProject)
{
    // The key begins with a TAB and ends with "=", so project 1 is never taken for 11 or 21.
    const QString key = QLatin1Char('\t') + QString::number(groupProject) + QLatin1Char('=');
    const qsizetype at = lastIdList.indexOf(key);
    if (at < 0) return QStringLiteral("0");
    const qsizetype start = at + key.size();
    const qsizetype end = lastIdList.indexOf(QLatin1Char('\t'), start);
    if (end < 0) return QStringLiteral("0");
    return GeneralNumberText(LeadingNumber(lastIdList.mid(start, end - start)));
}

QString GetDataGroupLastIdNum(const QString& DataGroupName, qint32 GroupProjectNumber)
{
    const std::optional<jet::Value> list =
        FirstRowValue(QStringLiteral("GetDataGroupLastIdNum"), QStringLiteral("LASTIDNUM"), DataGroupName);
    return LastIdFromList(list ? list->toString() : QString(), GroupProjectNumber);
}

} // namespace qf
