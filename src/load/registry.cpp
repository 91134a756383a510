// The lookups in DGINFO for one data group: its last load date and the last loaded position of
// one of its projects, and the emptying of its LastIdList; each opens ZRBSYS.MDB for the call only.
#include "load/registry.h"
#include "core/numbers.h"
#include "core/project.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "core/values/valueformat.h"
#include "platform/jet/jet.h"

namespace qf {

QString CommaIdEntry(qint32 projectId) { return QLatin1Char(',') + QString::number(projectId) + QLatin1Char(','); }

std::vector<qint32> CommaIdList(const QString& list)
{
    std::vector<qint32> ids;
    QString run;
    for (qsizetype i = 1; i < list.size(); ++i) {
        if (list.at(i) != QLatin1Char(',')) {
            run += list.at(i);
            continue;
        }
        if (!run.isEmpty()) ids.push_back(RoundedOrOverflow<qint32>(LeadingNumber(run)));
        run.clear();
    }
    return ids;
}

QString LastIdEntry(qint32 groupProject, qint32 lastPosition)
{
    return QLatin1Char('\t') + QString::number(groupProject) + QLatin1Char('=') + QString::number(lastPosition) +
        QLatin1Char('\t');
}

QString GetDataGroupLoadDate(const QString& DataGroupName)
{
    const std::optional<jet::Value> date =
        GetDataGroupInfo(QStringLiteral("GetDataGroupLoadDate"), DataGroupName, QStringLiteral("LOADDATE")).value;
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
        GetDataGroupInfo(QStringLiteral("GetDataGroupLastIdNum"), DataGroupName, QStringLiteral("LASTIDNUM")).value;
    return LastIdFromList(list ? list->toString() : QString(), GroupProjectNumber);
}

void ForgetDataGroupLastIds(const QString& DataGroupName)
{
    jet::Database sys = jet::Database::open(SystemDbFile());
    // A register older than LASTIDNUM promises no positions.
    if (sys.openSnapshot(QStringLiteral("SELECT TOP 1 * FROM DGINFO")).fieldIndex(QStringLiteral("LASTIDNUM")) < 0) return;
    sys.execute(QStringLiteral("UPDATE DGINFO SET LASTIDNUM = '' WHERE DGNAME LIKE ") + SqlLikeName(DataGroupName));
}

} // namespace qf
