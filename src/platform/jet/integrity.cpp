// The integrity check of a database file: SQLite's own check of every page and of every index
// against its rows, run on a connection of this layer, whose text order the indexes follow.
#include "platform/jet/internal.h"

namespace qf::jet {

namespace detail {

QStringList integrityProblems(sqlite3* db)
{
    QStringList problems;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    // A check that cannot go on tells why as its last problem.
    if (rc != SQLITE_DONE) problems << QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    if (problems == QStringList{QStringLiteral("ok")}) problems.clear();
    return problems;
}

} // namespace detail

QStringList CheckIntegrity(const QString& path)
{
    Database db = Database::open(path, OpenMode::ReadOnly);
    return detail::integrityProblems(db.connection()->db);
}

} // namespace qf::jet
