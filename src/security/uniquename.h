// The one way a security row is written under a name that must be free: the name test and the
// write in one transaction of ZRBSYS.MDB, so two workstations cannot store one new name twice.
#pragma once
#include <QString>
#include <functional>

namespace qf {

namespace jet {
class Database;
}

// Opens the central database, begins the transaction, runs `taken` (true: another row has the
// name) and, for a free name, `write`, which gives false when it found nothing to write; then
// commits. A taken name shows "The name <name> is already in use." after the transaction is
// undone. Every step goes to ReportError under `procedure`. True when written and committed.
bool WriteUnderFreeName(const QString& procedure, const QString& name, const std::function<bool(jet::Database&)>& taken,
                        const std::function<bool(jet::Database&)>& write);

} // namespace qf
