// The benchmarks' data files: the temporary folder and the writing of generated rows through the
// layer's statements and through a plain SQLite insert.
#include "benchfiles.h"
#include "core/sqltext.h"
#include <QDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace qfbench {

namespace jet = qf::jet;

// The ok flag is false for an unset or non-numeric variable, so text such as "abc" gives the
// default, as do 0 and negative numbers. With QF_BENCH_ROWS=20000 the result is 20000.
long benchRowCount()
{
    bool ok = false;
    const long n = qEnvironmentVariable("QF_BENCH_ROWS").toLong(&ok);
    return ok && n > 0 ? n : 1000000;
}

double timed(const std::function<void()>& run)
{
    // The steady clock does not move when the system time is set, so a difference of two readings
    // is never negative.
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> times)
{
    if (times.empty()) return 0;
    // The vector was taken by value, so sorting leaves the caller's order alone.
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    // Three times give the one at index 1; the four times 1, 2, 3, 4 give (2 + 3) / 2 = 2.5.
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

std::string pairedRatioLine(const std::string& what, size_t rounds, double over, double under, double limit, bool atLeast)
{
    // A zero time below the line gives the ratio 0 instead of a division by zero.
    const double ratio = under > 0 ? over / under : 0;
    const bool met = atLeast ? ratio >= limit : ratio <= limit;
    char text[400];
    // The times come in as seconds and are printed as milliseconds: 0.012 over 0.010 prints 12.00
    // ms / 10.00 ms, ratio 1.20, and "yes" for at most 1.25. Text beyond 399 characters is cut
    // off.
    std::snprintf(text, sizeof text, "%s, in turns, %zu rounds: medians %.2f ms / %.2f ms, ratio %.2f (at %s %.2f: %s)",
                  what.c_str(), rounds, over * 1e3, under * 1e3, ratio, atLeast ? "least" : "most", limit, met ? "yes" : "no");
    return text;
}

QTemporaryDir& benchFolder()
{
    // The folder is made on the first call, with the six X's replaced by random characters, and
    // then shared by all callers.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qf_bench-XXXXXX"));
    return dir;
}

void writeInBatches(long rows, long batch, const std::function<void()>& begin, const std::function<void()>& commit,
                    const std::function<void()>& write)
{
    // A transaction is open whenever `write` runs. With 2500 rows in batches of 1000, the commits
    // come after rows 1000, 2000 and 2500; with 2000 rows the last commit closes an empty
    // transaction. `batch` must not be 0, since it divides the row number.
    begin();
    for (long r = 1; r <= rows; ++r) {
        write();
        if (r % batch == 0) {
            commit();
            begin();
        }
    }
    commit();
}

QString layerLiteral(const jet::Value& v)
{
    switch (v.kind()) {
    case jet::Value::Kind::Boolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case jet::Value::Kind::Integer: return QString::number(v.toInteger());
    // Two decimals are enough for the generated Doubles, which are whole hundredths; the Currency
    // values are whole ten-thousandths and take four.
    case jet::Value::Kind::Double: return QString::number(v.toDouble(), 'f', 2);
    case jet::Value::Kind::Currency: return QString::number(v.toDouble(), 'f', 4);
    case jet::Value::Kind::Date: return u'#' + v.toString() + u'#';
    case jet::Value::Kind::Text: return qf::SqlText(v.toString());
    case jet::Value::Kind::Null: break;
    }
    return QStringLiteral("NULL");
}

QString layerInsertHead(const QString& table)
{
    QString head = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (");
    for (const BenchColumn& c : index1Columns()) head += c.name + u',';
    // Removes the comma after the last column name.
    head.chop(1);
    return head + QLatin1String(") VALUES (");
}

QString layerInsert(const QString& head, const std::vector<jet::Value>& row)
{
    QString sql = head;
    for (const jet::Value& v : row) sql += layerLiteral(v) + u',';
    // The comma after the last value becomes the closing parenthesis. The row needs at least one
    // value, or the head's opening parenthesis would be overwritten instead.
    sql.back() = u')';
    return sql;
}

void checkSqlite(sqlite3* db, int rc, const char* what)
{
    // Preparing and executing report OK, while a step reports ROW or DONE, so one check serves
    // them all. The message belongs to the connection's latest failure and has to be read before
    // another call on it.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

PlainDb::PlainDb(const QString& path, int flags)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and the destructor does
        // not run for an object whose constructor throws, so it is closed here.
        sqlite3_close(db);
        throw std::runtime_error("cannot open the plain SQLite file " + path.toStdString());
    }
}

// Statements have to be finalized before this point: sqlite3_close refuses to close a connection
// that still has one.
PlainDb::~PlainDb() { sqlite3_close(db); }

void PlainDb::exec(const QString& sql)
{
    checkSqlite(db, sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), "exec");
}

long runPlainQuery(const QString& file, const std::string& sql, bool takeValues)
{
    PlainDb p(file, SQLITE_OPEN_READONLY);
    sqlite3_stmt* st = nullptr;
    checkSqlite(p.db, sqlite3_prepare_v2(p.db, sql.c_str(), int(sql.size()), &st, nullptr), "prepare");
    // With 0 columns the inner loop does nothing, so the rows are stepped through and counted
    // without reading their values.
    const int columns = takeValues ? sqlite3_column_count(st) : 0;
    long n = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++n;
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(st, i)) {
            // DoNotOptimize keeps the compiler from dropping a value that nothing else uses.
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, i)); break;
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                // The byte count is asked for after the text, so it is the length of the UTF-8
                // form. Passing it keeps the NULs inside FULLTEXT, where a NUL-terminated reading
                // would stop at the first character.
                benchmark::DoNotOptimize(QString::fromUtf8(text, sqlite3_column_bytes(st, i)));
                break;
            }
            default: break;
            }
        }
    }
    // The loop ends on DONE as well as on an error; only this check tells a complete count from a
    // broken-off one.
    checkSqlite(p.db, rc, "query");
    sqlite3_finalize(st);
    return n;
}

const char* plainType(jet::FieldType t)
{
    switch (t) {
    // An index on the column takes over this collation, so it too orders and compares ASCII
    // letters without case.
    case jet::FieldType::Text: return "TEXT COLLATE NOCASE";
    case jet::FieldType::Memo: return "TEXT";
    case jet::FieldType::Double:
    case jet::FieldType::Single:
    case jet::FieldType::Currency:
    case jet::FieldType::DateTime: return "REAL";
    default: return "INTEGER";
    }
}

void createPlainTable(PlainDb& p, const QString& table)
{
    QString create = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (");
    for (const BenchColumn& c : index1Columns())
        create += c.name + u' ' + QLatin1String(plainType(c.type)) + (c.name == QLatin1String("INDEXID") ? " NOT NULL," : ",");
    // Turns the last column's comma into the closing parenthesis.
    create.back() = u')';
    p.exec(create);
    // The primary index becomes CREATE UNIQUE INDEX INDEX1_INDEXIDIDX ON INDEX1 (INDEXID) for a
    // table named INDEX1. INDEXID is therefore an ordinary column with its own index, not SQLite's
    // row id.
    for (const BenchIndex& x : index1Indexes())
        p.exec(QStringLiteral("CREATE %1INDEX %2_%3 ON %2 (%4)")
                   .arg(x.primary ? QStringLiteral("UNIQUE ") : QString(), table, x.name, x.column));
}

QString plainInsert(const QString& table)
{
    // No column names are given, so the values go in by position; this works because
    // createPlainTable() builds the table from the same column list.
    QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES (");
    for (size_t i = 0; i < index1Columns().size(); ++i) insert += QLatin1String("?,");
    insert.back() = u')';
    return insert;
}

void bindPlainRow(sqlite3_stmt* st, const std::vector<jet::Value>& row)
{
    int col = 0;
    for (const jet::Value& v : row) {
        // SQLite numbers parameters from 1, so the counter is raised before the first bind.
        ++col;
        switch (v.kind()) {
        case jet::Value::Kind::Boolean: sqlite3_bind_int(st, col, v.toBool() ? -1 : 0); break;
        case jet::Value::Kind::Integer: sqlite3_bind_int64(st, col, v.toInteger()); break;
        case jet::Value::Kind::Double:
        case jet::Value::Kind::Currency:
        case jet::Value::Kind::Date: sqlite3_bind_double(st, col, v.toDouble()); break;
        case jet::Value::Kind::Text: {
            const QByteArray utf8 = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` is gone
            // before the statement is stepped. The explicit length carries NULs along.
            sqlite3_bind_text(st, col, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        // Bindings survive a reset, so a Null has to be bound too, or the previous row's value
        // would be stored again.
        case jet::Value::Kind::Null: sqlite3_bind_null(st, col); break;
        }
    }
}

} // namespace qfbench
