// Shared inner parts of the database layer: the connection record, table metadata, error raising,
// value storage on SQLite, the text collation and LIKE matching. Not for use outside src/platform/jet.
#pragma once
#include "platform/jet/jet.h"
#include <list>
#include <map>
#include <sqlite3.h>
#include <unordered_map>

namespace qf::jet::detail {

// ---- errors ---------------------------------------------------------------------------------
[[noreturn]] void raise(long number, const QString& description);
// The engine's wording for an error number; %1 and %2 are filled from the arguments.
QString message(long number, const QString& a1 = {}, const QString& a2 = {});
// Maps a failed SQLite call to the engine's error and raises it.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc, const QString& context = {});
// The engine's error number for a constraint failure reported by SQLite (0 when it is none).
long constraintError(sqlite3* db, int rc, QString* description);

// ---- metadata ---------------------------------------------------------------------------------
struct TableMeta {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
    int field(const QString& name) const; // index into fields, -1 when absent (case ignored)
};

// SQLite spelling of names.
QString quoteName(const QString& name);
QString sqliteIndexName(const QString& table, const QString& index);

// ---- storage ----------------------------------------------------------------------------------
// Reads column `col` of the current result row as a value of `type`.
Value readColumn(sqlite3_stmt* stmt, int col, FieldType type);
// Binds a value as it is stored for `type` (Boolean -1/0, Date day number, Currency rounded).
void bindStored(sqlite3_stmt* stmt, int index, const Value& v);
// Binds parameters 1..n from `values`; their texts stay valid until the next call on this thread,
// which is after the statement has run.
void bindAll(sqlite3_stmt* stmt, const std::vector<Value>& values);
// The same for parameters 1..n from values[which[0]] .. values[which[n - 1]].
void bindSelected(sqlite3_stmt* stmt, const std::vector<Value>& values, const std::vector<size_t>& which);
// Sets a function's or a table's result to a value as bindStored would bind it.
void resultStored(sqlite3_context* ctx, const Value& v);
// Converts a value to the kind a column of `type` stores. Returns false when it cannot
// (a text that is no number for a number column, and the like), leaving `out` as it was.
bool convertFor(FieldType type, const Value& in, Value& out);
QString singleText(double d);
// Parses the body of a #date# literal; nullopt when it is no date.
std::optional<double> parseDateLiteral(const QString& body);

// ---- lists of values -------------------------------------------------------------------------
// Registers the table qf_list(?), whose rows are the values of a list bound with bindValueList.
void registerValueList(sqlite3* db);
// Binds a list of values for qf_list; the list must live until the statement has run.
void bindValueList(sqlite3_stmt* stmt, int index, const std::vector<Value>* values);

// ---- text order and LIKE ------------------------------------------------------------------------
// The collation name used on every Text and Memo column.
constexpr const char* kCollation = "QFTEXT";
int collate(const char* a, int na, const char* b, int nb);
// Registers the collation and the functions the translated statements call.
void registerFunctions(sqlite3* db);
// The literal start of a LIKE pattern (before its first wildcard or list); `whole` is set when the
// pattern has no wildcard at all.
QString likePrefix(const QString& pattern, bool* whole = nullptr);
// The text just above every text that starts with `prefix` in the collation.
QString likeUpperBound(const QString& prefix);
// Checks a pattern's syntax (an unbalanced "[" is an error).
bool likePatternValid(const QString& pattern);
bool likeMatch(const QString& value, const QString& pattern);

// ---- the connection -----------------------------------------------------------------------------
struct Translation;

struct CachedStatement {
    QString sql;
    sqlite3_stmt* stmt = nullptr;
};

struct Connection {
    sqlite3* db = nullptr;
    QString path;
    OpenMode mode = OpenMode::Shared;
    int lockFd = -1;
    bool format16 = false;
    bool encrypted = false;
    QString locale;
    long affected = 0;
    bool inTransaction = false;          // this connection has joined the workspace transaction
    bool apart = false;                  // opened by openApart: never in the workspace
    mutable QString canonicalPath;       // the file's canonical path, once asked for (workspace.cpp)
    std::map<QString, TableMeta> tables; // by upper-cased name
    QStringList tableOrder;
    bool metaLoaded = false;
    std::list<CachedStatement> stmtCache; // most recently used first
    std::unordered_map<QString, std::shared_ptr<Translation>> translations;

    ~Connection();
    void closeNow();
    void loadMeta();
    const TableMeta* table(const QString& name); // nullptr when absent
    const TableMeta& requireTable(const QString& name);
    void invalidate();                         // after a change of the schema
    sqlite3_stmt* prepare(const QString& sql); // cached; reset and unbound when handed out
    void exec(const QString& sql);             // a statement without parameters or rows
    void checkWritable() const;
};

// The connection of an open database; raises InvalidArgument ("The database is closed.") when
// there is none or it has been closed.
Connection& liveConnection(Connection* c);

// Rolls back the hot journal a crashed writer left beside a file, through a writable connection of
// its own; false when that cannot be done (hotjournal.cpp).
bool rollBackHotJournal(const QString& path);

// The problems PRAGMA integrity_check finds on a connection, none for a sound file (integrity.cpp).
QStringList integrityProblems(sqlite3* db);

// Workspace bookkeeping (transactions).
void workspaceRegister(Connection* c);
void workspaceUnregister(Connection* c);
void workspaceStatement(const QString& keyword); // BEGIN / COMMIT / ROLLBACK as statements

} // namespace qf::jet::detail
