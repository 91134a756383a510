// The rows behind the security windows' lists: a name shown and the row's number as item data,
// read from ZRBSYS.MDB in one step under the Abort/Retry/Ignore rule.
#pragma once
#include <QString>
#include <vector>

namespace qf {

// A list entry standing for a row: the text shown and the row's key (USERID, LEVELID, PROJID).
struct ListEntry {
    QString name;
    qint32 id = 0;
    bool operator==(const ListEntry&) const = default;
};

// The rows of `select`, whose first column is the name and second the number, in the order read.
// Errors go to ReportError under `procedure`; after Abort the result is empty and false is kept
// in `complete` when given.
std::vector<ListEntry> ReadListEntries(const QString& procedure, const QString& select, bool* complete = nullptr);

// Every project as PROJNAME with PROJID, in PROJNAME order.
std::vector<ListEntry> ReadProjectEntries(const QString& procedure);

} // namespace qf
