// The default workspace: one transaction across every database the process has open, as the import
// needs for its index and page files. Databases opened while it runs join it.
#include "platform/jet/internal.h"
#include <QFileInfo>
#include <algorithm>

namespace qf::jet {

using namespace detail;

namespace {

std::vector<Connection*>& registry()
{
    static std::vector<Connection*> r;
    return r;
}

int gDepth = 0;

QString canonical(const Connection* c)
{
    const QString p = QFileInfo(c->path).canonicalFilePath();
    return p.isEmpty() ? c->path : p;
}

// A writable file takes its write lock at once, so that two workstations' transactions wait for
// each other instead of failing; a second connection of this process to the same file does not.
void join(Connection* c)
{
    bool sameFileJoined = false;
    for (Connection* other : registry())
        if (other != c && other->inTransaction && canonical(other) == canonical(c)) sameFileJoined = true;
    const bool immediate = c->mode != OpenMode::ReadOnly && !sameFileJoined;
    c->exec(immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    c->inTransaction = true;
}

void finish(const char* sql)
{
    QfError first(0, QString());
    bool failed = false;
    for (Connection* c : registry()) {
        if (!c->inTransaction) continue;
        c->inTransaction = false;
        try {
            c->exec(QString::fromLatin1(sql));
        } catch (const QfError& e) {
            if (!failed) first = e;
            failed = true;
            // A commit that could not finish must not leave the file inside a transaction.
            if (!sqlite3_get_autocommit(c->db)) sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    if (failed) throw first;
}

[[noreturn]] void noTransaction()
{
    raise(3034, QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction."));
}

} // namespace

namespace detail {

void workspaceRegister(Connection* c)
{
    registry().push_back(c);
    if (gDepth > 0) join(c);
}

void workspaceUnregister(Connection* c)
{
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), c), r.end());
    // A database closed inside a transaction loses its part of it, as with the engine.
    if (c->inTransaction && c->db) {
        c->inTransaction = false;
        sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void workspaceStatement(const QString& keyword)
{
    if (keyword == QLatin1String("BEGIN")) BeginTrans();
    else if (keyword == QLatin1String("COMMIT")) CommitTrans();
    else Rollback();
}

} // namespace detail

void BeginTrans()
{
    if (gDepth == 0) {
        std::vector<Connection*> joined;
        try {
            for (Connection* c : registry()) {
                join(c);
                joined.push_back(c);
            }
        } catch (...) {
            for (Connection* c : joined) {
                c->inTransaction = false;
                sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            throw;
        }
    }
    ++gDepth;
}

void CommitTrans()
{
    if (gDepth == 0) noTransaction();
    if (--gDepth == 0) finish("COMMIT");
}

void Rollback()
{
    if (gDepth == 0) noTransaction();
    if (--gDepth == 0) finish("ROLLBACK");
}

bool InTransaction() { return gDepth > 0; }

} // namespace qf::jet
