// The lines of the data group list: DGINFO's DGNAME and LOADDATE read through a snapshot of
// ZRBSYS.MDB and laid out in two fixed columns.
#include "datagroups/datagrouplist.h"
#include "core/errors.h"
#include "core/session.h"
#include "core/values/valueformat.h"

namespace qf {

QString DataGroupListLine(const QString& name, const jet::Value& loadDate)
{
    const QString namePart = name.left(20).leftJustified(20, QLatin1Char(' '));
    if (loadDate.isNull()) return namePart;
    return namePart + FormatDate(loadDate.toDouble(), QStringLiteral("mm/dd/yyyy"));
}

QString DataGroupNameFromLine(const QString& line) { return line.left(20).trimmed(); }

QStringList ReadDataGroupLines()
{
    const QString procedure = QStringLiteral("FillDataGroupList");
    QStringList lines;
    jet::Database db;
    jet::Recordset rs;
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; };
    if (!step([&] { db = jet::Database::open(SystemDbFile()); })) return lines;
    if (!step([&] { rs = db.openSnapshot(QStringLiteral("SELECT DGNAME, LOADDATE FROM DGINFO")); })) return lines;
    while (rs.isOpen() && !rs.eof()) {
        if (!step([&] { lines << DataGroupListLine(rs.field(0).toString(), rs.field(1)); })) return lines;
        // A row that cannot be left ends the list rather than being read again and again.
        if (RunStep(procedure, [&] { rs.moveNext(); }) != StepResult::Done) break;
    }
    return lines;
}

} // namespace qf
