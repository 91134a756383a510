// Recovery of a file that a crashed writer left with a hot journal: a read-only connection cannot
// roll the journal back itself, so a writable one does that once before the read-only open reads.
#include "platform/jet/internal.h"
#include <QFile>

namespace qf::jet::detail {

bool rollBackHotJournal(const QString& path)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, busyTimeout());
        // The first read of a file with a hot journal rolls the journal back.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    return rc == SQLITE_OK;
}

} // namespace qf::jet::detail
