// Database files: creating, opening (shared, read-only, exclusive) and closing them, the lock file that
// keeps exclusive opens exclusive across processes, and running statements through the translator.
#include "platform/jet/internal.h"
#include "platform/jet/translate.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qf::jet {

namespace detail {
void createTableIn(Connection& c, const TableDef& def);
void addFieldIn(Connection& c, const QString& table, const FieldDef& f);
void createIndexIn(Connection& c, const QString& table, const IndexDef& ix);
void dropIndexIn(Connection& c, const QString& table, const QString& index);
void dropTableIn(Connection& c, const QString& table);
void dropFieldIn(Connection& c, const QString& table, const QString& field);
void renameFieldIn(Connection& c, const QString& table, const QString& field, const QString& newName);
void renameIndexIn(Connection& c, const QString& table, const QString& index, const QString& newName);
} // namespace detail

using namespace detail;

namespace {

int gBusyTimeout = 15000;
constexpr size_t kStatementCacheSize = 48;
const char kOriginalHeader[] = "\0\1\0\0Standard Jet DB";
const char kSqliteHeader[] = "SQLite format 3";

// How long an open waits for a lock that another connection holds: a connection that closes holds
// it alone for a moment to see whether it is the last one out; a lock held longer than this is
// held by an open of its own, and the open is refused.
constexpr auto kLockWait = std::chrono::milliseconds(1000);
constexpr auto kLongestLockPause = std::chrono::milliseconds(10);

bool sameFile(int fd, const QByteArray& path)
{
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino;
}

// Takes the lock that tells other opens of the file how it is used: shared opens share it, an
// exclusive open holds it alone. Returns the lock file's descriptor, or -1 where no lock file can be
// made (a read-only folder), in which case nobody else can write there either; an exclusive open
// without its lock would keep nobody out, so it is refused instead.
int takeLock(const QString& path, OpenMode mode)
{
    const QString lockName = LockFilePath(path);
    const QByteArray lp = QFile::encodeName(lockName);
    const bool exclusive = isExclusive(mode);
    const int op = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto noLock = [&] {
        if (exclusive) raise(err::NoPermission, message(err::NoPermission, lockName));
        return -1;
    };
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    auto pause = std::chrono::microseconds(100);
    // The last one out removes the lock file; a lock taken on a file removed meanwhile is no lock,
    // so it is taken again on the file that now stands at the path.
    for (;;) {
        int fd = ::open(lp.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) fd = ::open(lp.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return noLock();
        if (::flock(fd, op) == 0) {
            if (sameFile(fd, lp)) return fd;
            ::close(fd);
            if (std::chrono::steady_clock::now() >= deadline) return noLock();
            continue;
        }
        const int e = errno;
        ::close(fd);
        if (e != EWOULDBLOCK) return noLock();
        if (std::chrono::steady_clock::now() >= deadline) raise(err::FileInUse, message(err::FileInUse, path));
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::duration_cast<std::chrono::microseconds>(kLongestLockPause));
    }
}

// Refuses what is no database of this layer before SQLite sees it.
void checkHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) raise(err::NoPermission, message(err::NoPermission, path));
    const QByteArray head = f.read(32);
    if (head.startsWith(QByteArray(kOriginalHeader, sizeof kOriginalHeader - 1)))
        raise(err::UnrecognizedFormat,
              QStringLiteral("This database file was written by the original database engine and cannot be opened."));
    if (!head.startsWith(QByteArray(kSqliteHeader))) raise(err::UnrecognizedFormat, message(err::UnrecognizedFormat, path));
}

void configure(Connection& c)
{
    // A double-quoted name that is no column must be an error, never a text.
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    registerFunctions(c.db);
    registerValueList(c.db);
    sqlite3_busy_timeout(c.db, gBusyTimeout);
    sqlite3_extended_result_codes(c.db, 1);
}

// Before SQLite's first use: it counts no memory, which this layer never asks for, since counting
// takes one lock of the whole process at every allocation, which threads reading and writing on
// connections of their own would contend for.
void configureLibrary()
{
    static const bool configured = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    (void)configured;
}

std::shared_ptr<Connection> openConnection(const QString& path, OpenMode mode, bool creating)
{
    configureLibrary();
    auto c = std::make_shared<Connection>();
    c->path = path;
    c->mode = mode;
    c->lockFd = takeLock(path, mode);
    const int flags = (isReadOnly(mode) ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &c->db, flags, nullptr);
    if (rc != SQLITE_OK) raiseSqlite(c->db, rc, path);
    configure(*c);
    if (creating) return c;
    // The options row tells this layer's files from other SQLite files.
    sqlite3_stmt* st = nullptr;
    int prc = sqlite3_prepare_v2(c->db, "SELECT key, value FROM _qf_info", -1, &st, nullptr);
    // A writer that crashed in a commit left a hot journal, which a read-only connection cannot
    // roll back: it is rolled back once for it, and the file read in its last committed state.
    if (prc == SQLITE_READONLY_ROLLBACK && rollBackHotJournal(path)) {
        sqlite3_finalize(st);
        st = nullptr;
        prc = sqlite3_prepare_v2(c->db, "SELECT key, value FROM _qf_info", -1, &st, nullptr);
    }
    if (prc != SQLITE_OK) {
        const int code = prc & 0xff;
        sqlite3_finalize(st);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) raiseSqlite(c->db, prc, path);
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) raise(err::CannotOpen, message(err::CannotOpen, path));
        raise(err::UnrecognizedFormat, message(err::UnrecognizedFormat, path));
    }
    bool isOurs = false;
    while ((prc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString key = readColumn(st, 0, FieldType::Text).toString();
        const QString value = readColumn(st, 1, FieldType::Text).toString();
        if (key == QLatin1String("layer"))
            isOurs = true;
        else if (key == QLatin1String("format"))
            c->format16 = value == QLatin1String("16-bit");
        else if (key == QLatin1String("encrypted"))
            c->encrypted = value == QLatin1String("yes");
        else if (key == QLatin1String("locale"))
            c->locale = value;
    }
    sqlite3_finalize(st);
    if (prc != SQLITE_DONE) {
        if ((prc & 0xff) == SQLITE_BUSY) raiseSqlite(c->db, prc, path);
        raise(err::CannotOpen, message(err::CannotOpen, path));
    }
    if (!isOurs) raise(err::UnrecognizedFormat, message(err::UnrecognizedFormat, path));
    return c;
}

} // namespace

namespace detail {

std::shared_ptr<Translation> statementTranslation(Connection& c, Lexed& lx, const QString& sql, bool failOnError)
{
    const QString key = (failOnError ? QStringLiteral("F|") : QStringLiteral("I|")) + lx.shape;
    if (auto it = c.translations.find(key); it != c.translations.end()) return it->second;
    std::shared_ptr<Translation> t = translate(c, lx, sql, failOnError, false);
    // Only statements that change rows are kept: the schema statements change what they are run on.
    if (t->kind == Translation::Insert || t->kind == Translation::Update || t->kind == Translation::Delete)
        c.translations.emplace(key, t);
    return t;
}

long runChange(Connection& c, const Translation& t, const std::vector<Literal>& literals, bool failOnError)
{
    c.checkWritable();
    sqlite3_stmt* st = c.prepare(t.sql);
    BoundValues bound;
    bindParams(st, t, literals, failOnError, bound);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        sqlite3_reset(st);
        raiseSqlite(c.db, rc, c.path);
    }
    c.affected = sqlite3_changes(c.db);
    sqlite3_reset(st);
    return c.affected;
}

Connection::~Connection() { closeNow(); }

void Connection::closeNow()
{
    if (db) {
        if (!apart) workspaceUnregister(this);
        for (auto& s : stmtCache) sqlite3_finalize(s.stmt);
        stmtCache.clear();
        translations.clear();
        sqlite3_close_v2(db);
        db = nullptr;
    }
    if (lockFd >= 0) {
        // Nobody else holds the lock file when it can be had alone: then it goes, as the engine's does.
        if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) ::unlink(QFile::encodeName(LockFilePath(path)).constData());
        ::close(lockFd);
        lockFd = -1;
    }
}

sqlite3_stmt* Connection::prepare(const QString& sql)
{
    for (auto it = stmtCache.begin(); it != stmtCache.end(); ++it) {
        if (it->sql != sql) continue;
        if (it != stmtCache.begin()) stmtCache.splice(stmtCache.begin(), stmtCache, it);
        // Every parameter is bound again by the caller, so the old values need no clearing.
        sqlite3_reset(stmtCache.front().stmt);
        return stmtCache.front().stmt;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, u.constData(), static_cast<int>(u.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        raiseSqlite(db, rc, path);
    }
    stmtCache.push_front({sql, st});
    while (stmtCache.size() > kStatementCacheSize) {
        sqlite3_finalize(stmtCache.back().stmt);
        stmtCache.pop_back();
    }
    return st;
}

void Connection::exec(const QString& sql)
{
    // The statements of the text one after another; every name in them is quoted whole.
    const QByteArray u = sql.toUtf8();
    const char* text = u.constData();
    const char* const end = text + u.size();
    while (text < end) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db, text, static_cast<int>(end - text), &st, &tail);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            raiseSqlite(db, rc, path);
        }
        if (st) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE) raiseSqlite(db, rc, path);
        }
        text = tail;
    }
}

void Connection::checkWritable() const
{
    if (isReadOnly(mode)) raise(err::ReadOnly, message(err::ReadOnly));
}

Connection& liveConnection(Connection* c)
{
    if (!c || !c->db) raise(err::InvalidArgument, QStringLiteral("The database is closed."));
    return *c;
}

} // namespace detail

QString LockFilePath(const QString& databasePath)
{
    const QString suffix = QFileInfo(databasePath).suffix();
    if (suffix.compare(QLatin1String("mdb"), Qt::CaseInsensitive) == 0) {
        const bool upper = suffix.at(0).isUpper();
        return databasePath.left(databasePath.size() - 3) + (upper ? QStringLiteral("LDB") : QStringLiteral("ldb"));
    }
    return databasePath + QStringLiteral(".ldb");
}

void setBusyTimeout(int ms) { gBusyTimeout = ms; }
int busyTimeout() { return gBusyTimeout; }

Database::Database() = default;
Database::~Database() { close(); }
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        close();
        conn_ = std::move(other.conn_);
    }
    return *this;
}
Database::Database(std::shared_ptr<Connection> conn)
    : conn_(std::move(conn))
{
    if (!conn_->apart) workspaceRegister(conn_.get());
}

Database Database::create(const QString& path, const CreateOptions& options)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int e = errno;
        if (e == EEXIST) raise(err::DatabaseExists, message(err::DatabaseExists));
        if (e == ENOENT || e == ENOTDIR) raise(err::InvalidPath, message(err::InvalidPath, path));
        raise(err::NoPermission, message(err::NoPermission, path));
    }
    ::close(fd);
    try {
        auto c = openConnection(path, OpenMode::Exclusive, true);
        c->exec(QStringLiteral(
            "BEGIN;"
            "CREATE TABLE _qf_info (key TEXT PRIMARY KEY, value TEXT);"
            "CREATE TABLE _qf_tables (seq INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE COLLATE NOCASE);"
            "CREATE TABLE _qf_columns (tbl TEXT NOT NULL COLLATE NOCASE, pos INTEGER NOT NULL, name TEXT NOT NULL, type INTEGER "
            "NOT NULL,"
            " size INTEGER, required INTEGER, zerolength INTEGER, autoinc INTEGER, PRIMARY KEY (tbl, pos));"
            "CREATE TABLE _qf_indexes (tbl TEXT NOT NULL COLLATE NOCASE, seq INTEGER NOT NULL, name TEXT NOT NULL, col TEXT NOT "
            "NULL,"
            " isprimary INTEGER, isunique INTEGER, isrequired INTEGER, clustered INTEGER, PRIMARY KEY (tbl, seq));"));
        const struct {
            const char* key;
            QString value;
        } rows[] = {
            {"layer", QStringLiteral("1")},
            {"format", options.format16Bit ? QStringLiteral("16-bit") : QStringLiteral("current")},
            {"encrypted", options.encrypted ? QStringLiteral("yes") : QStringLiteral("no")},
            {"locale", options.locale},
        };
        for (const auto& r : rows) {
            sqlite3_stmt* st = c->prepare(QStringLiteral("INSERT INTO _qf_info (key, value) VALUES (?1, ?2)"));
            bindStored(st, 1, Value::text(QString::fromLatin1(r.key)));
            bindStored(st, 2, Value::text(r.value));
            const int rc = sqlite3_step(st);
            if (rc != SQLITE_DONE) raiseSqlite(c->db, rc, path);
        }
        c->exec(QStringLiteral("COMMIT"));
        c->format16 = options.format16Bit;
        c->encrypted = options.encrypted;
        c->locale = options.locale;
        return Database(c);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

namespace {

// An existing file's connection, after the checks every open makes before SQLite sees the file.
std::shared_ptr<Connection> openExisting(const QString& path, OpenMode mode)
{
    const QFileInfo fi(path);
    if (!fi.exists()) raise(err::FileNotFound, message(err::FileNotFound, path));
    if (fi.isDir()) raise(err::InvalidPath, message(err::InvalidPath, path));
    checkHeader(path);
    return openConnection(path, mode, false);
}

} // namespace

Database Database::open(const QString& path, OpenMode mode) { return Database(openExisting(path, mode)); }

Database Database::openApart(const QString& path)
{
    std::shared_ptr<Connection> c = openExisting(path, OpenMode::ReadOnly);
    c->apart = true;
    return Database(std::move(c));
}

bool Database::isOpen() const { return conn_ && conn_->db; }

void Database::close()
{
    if (conn_) {
        conn_->closeNow();
        conn_.reset();
    }
}

QString Database::path() const { return conn_ ? conn_->path : QString(); }
OpenMode Database::mode() const { return liveConnection(conn_.get()).mode; }
bool Database::is16Bit() const { return liveConnection(conn_.get()).format16; }
bool Database::isEncrypted() const { return liveConnection(conn_.get()).encrypted; }
QString Database::locale() const { return liveConnection(conn_.get()).locale; }

void Database::createTable(const TableDef& table) { createTableIn(liveConnection(conn_.get()), table); }
void Database::addField(const QString& table, const FieldDef& field) { addFieldIn(liveConnection(conn_.get()), table, field); }
void Database::createIndex(const QString& table, const IndexDef& index)
{
    createIndexIn(liveConnection(conn_.get()), table, index);
}
void Database::dropTable(const QString& table) { dropTableIn(liveConnection(conn_.get()), table); }
void Database::dropIndex(const QString& table, const QString& index) { dropIndexIn(liveConnection(conn_.get()), table, index); }
void Database::dropField(const QString& table, const QString& field) { dropFieldIn(liveConnection(conn_.get()), table, field); }
void Database::renameField(const QString& table, const QString& field, const QString& newName)
{
    renameFieldIn(liveConnection(conn_.get()), table, field, newName);
}
void Database::renameIndex(const QString& table, const QString& index, const QString& newName)
{
    renameIndexIn(liveConnection(conn_.get()), table, index, newName);
}

QStringList Database::tableNames() const
{
    Connection& c = liveConnection(conn_.get());
    c.loadMeta();
    return c.tableOrder;
}

bool Database::hasTable(const QString& table) const { return liveConnection(conn_.get()).table(table) != nullptr; }
std::vector<FieldDef> Database::fields(const QString& table) const
{
    return liveConnection(conn_.get()).requireTable(table).fields;
}
std::vector<IndexDef> Database::indexes(const QString& table) const
{
    return liveConnection(conn_.get()).requireTable(table).indexes;
}

QStringList Database::fieldNames(const QString& table) const
{
    QStringList out;
    for (const auto& f : fields(table)) out << f.name;
    return out;
}

long Database::execute(const QString& sql, bool failOnError)
{
    Connection& c = liveConnection(conn_.get());
    Lexed lx = lex(sql);
    requireNoParameters(lx);
    const std::shared_ptr<Translation> t = statementTranslation(c, lx, sql, failOnError);
    switch (t->kind) {
    case Translation::Select: raise(3065, QStringLiteral("Cannot execute a select query."));
    case Translation::CreateTable: createTableIn(c, t->tableDef); return c.affected = 0;
    case Translation::AddColumn: addFieldIn(c, t->table, t->fieldDef); return c.affected = 0;
    case Translation::CreateIndex: createIndexIn(c, t->table, t->indexDef); return c.affected = 0;
    case Translation::DropTable: dropTableIn(c, t->table); return c.affected = 0;
    case Translation::DropIndex: dropIndexIn(c, t->table, t->indexDef.name); return c.affected = 0;
    case Translation::Transaction: workspaceStatement(t->keyword); return c.affected = 0;
    default: break;
    }
    return runChange(c, *t, lx.literals, failOnError);
}

long Database::recordsAffected() const { return liveConnection(conn_.get()).affected; }

} // namespace qf::jet
