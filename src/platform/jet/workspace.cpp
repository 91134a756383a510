// The default workspace: one transaction across every database the process has open, as the import
// needs for its index and page files. Databases opened while it runs join it.
#include "platform/jet/internal.h"
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace qf::jet {

using namespace detail;

namespace {

int gDepth = 0;

std::vector<Connection*>& registry()
{
    static std::vector<Connection*> r;
    return r;
}

// Worked out once a connection: every transaction's start compares the joined files.
const QString& canonical(const Connection* c)
{
    if (c->canonicalPath.isEmpty()) {
        const QString p = QFileInfo(c->path).canonicalFilePath();
        c->canonicalPath = p.isEmpty() ? c->path : p;
    }
    return c->canonicalPath;
}

// A writable file takes its write lock at once, so that two workstations' transactions wait for
// each other instead of failing; a second connection of this process to the same file does not.
void join(Connection* c)
{
    bool sameFileJoined = false;
    for (Connection* other : registry())
        if (other != c && other->inTransaction && canonical(other) == canonical(c)) sameFileJoined = true;
    const bool immediate = !isReadOnly(c->mode) && !sameFileJoined;
    c->exec(immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    c->inTransaction = true;
    // A file that joins inside nested levels gets their savepoints too, so that every joined file
    // answers to every level.
    for (int level = 1; level < gDepth; ++level) c->exec(QStringLiteral("SAVEPOINT qfnest%1").arg(level));
}

void rollBackNow(Connection* c)
{
    c->inTransaction = false;
    if (!sqlite3_get_autocommit(c->db)) sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
    // The schema may have been changed inside the transaction: read it again.
    c->invalidate();
}

// Ends the transaction on every joined file. Files that only read go first, so that their read
// locks do not keep the writers of the same files (this process's other connections) from
// committing. When a commit fails, the files not yet committed are rolled back, and the error raised.
void finish(bool commit)
{
    std::vector<Connection*> order;
    for (Connection* c : registry())
        if (c->inTransaction && sqlite3_txn_state(c->db, nullptr) != SQLITE_TXN_WRITE) order.push_back(c);
    for (Connection* c : registry())
        if (c->inTransaction && sqlite3_txn_state(c->db, nullptr) == SQLITE_TXN_WRITE) order.push_back(c);
    std::optional<QfError> failure;
    for (Connection* c : order) {
        if (!commit || failure) {
            rollBackNow(c);
            continue;
        }
        try {
            c->exec(QStringLiteral("COMMIT"));
            c->inTransaction = false;
        } catch (const QfError& e) {
            failure = e;
            rollBackNow(c);
        }
    }
    if (failure) throw *failure;
}

// Nested levels are savepoints on every joined file.
void eachJoined(const QString& sql)
{
    for (Connection* c : registry())
        if (c->inTransaction) c->exec(sql);
}

QString savepoint(int level) { return QStringLiteral("qfnest%1").arg(level); }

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
    if (keyword == QLatin1String("BEGIN"))
        BeginTrans();
    else if (keyword == QLatin1String("COMMIT"))
        CommitTrans();
    else
        Rollback();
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
            for (Connection* c : joined) rollBackNow(c);
            throw;
        }
    } else {
        eachJoined(QStringLiteral("SAVEPOINT ") + savepoint(gDepth));
    }
    ++gDepth;
}

void CommitTrans()
{
    if (gDepth == 0) noTransaction();
    if (--gDepth == 0)
        finish(true);
    else
        eachJoined(QStringLiteral("RELEASE ") + savepoint(gDepth));
}

void Rollback()
{
    if (gDepth == 0) noTransaction();
    if (--gDepth == 0) {
        finish(false);
        return;
    }
    // An inner level undoes only its own work.
    eachJoined(QStringLiteral("ROLLBACK TO ") + savepoint(gDepth));
    eachJoined(QStringLiteral("RELEASE ") + savepoint(gDepth));
    for (Connection* c : registry())
        if (c->inTransaction) c->invalidate();
}

bool InTransaction() { return gDepth > 0; }

} // namespace qf::jet
