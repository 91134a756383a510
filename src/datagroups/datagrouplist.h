// The registered data groups as the administrator's list shows them: one fixed-pitch line per
// DGINFO row (name padded to 20 characters, then the load date), and the name read back from a line.
#pragma once
#include "platform/jet/jet.h"
#include <QString>
#include <QStringList>

namespace qf {

// The name of the film register's one DGINFO row, shared by the film imports of every project.
inline const QString kCarFileGroup = QStringLiteral("CAR FILE");

// The name followed by spaces up to exactly 20 characters (a longer name cut to 20), then the load
// date as "mm/dd/yyyy" without its time; a Null date gives the name part alone.
QString DataGroupListLine(const QString& name, const jet::Value& loadDate);
// The first 20 characters of a list line with the spaces trimmed.
QString DataGroupNameFromLine(const QString& line);
// One line per DGINFO row, in the table's order (the list sorts them). Errors go to ReportError:
// Retry repeats the failing step, Ignore goes on, Abort gives the lines read so far.
QStringList ReadDataGroupLines();

} // namespace qf
