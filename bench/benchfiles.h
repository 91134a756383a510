// The benchmarks' data files: the run's temporary folder, the number of documents, and generated
// rows written through the database layer as statements and into plain SQLite through a prepared one.
#pragma once
#include "index1_data.h"
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace qfbench {

// The documents a data set holds: QF_BENCH_ROWS when it is a number above 0, else one million.
long benchRowCount();

// The run's own folder under the temporary folder, removed when the program ends.
QTemporaryDir& benchFolder();

// The seconds `run` takes.
double timed(const std::function<void()>& run);
// The middle of the times (the mean of the two middle ones for an even count), 0 for none.
double median(std::vector<double> times);
// "<what>, in turns, <n> rounds: <over> over <under>, medians a ms / b ms, ratio r (at most|least
// limit: yes|no)": a note line for a pair of sides timed in turns.
std::string pairedRatioLine(const std::string& what, size_t rounds, double over, double under, double limit,
                            bool atLeast = false);

// Calls `write` for rows 1 to `rows` in transactions of `batch` rows, each opened by `begin` and
// closed by `commit`.
void writeInBatches(long rows, long batch, const std::function<void()>& begin, const std::function<void()>& commit,
                    const std::function<void()>& write);

// ---- the layer -------------------------------------------------------------------------------

// The value as a caller writes it into a statement of the layer's dialect.
QString layerLiteral(const qf::jet::Value& v);
// "INSERT INTO <table> (" and every column of index1Columns() ") VALUES (".
QString layerInsertHead(const QString& table);
// The head followed by the row's values and ")".
QString layerInsert(const QString& head, const std::vector<qf::jet::Value>& row);

// ---- plain SQLite ----------------------------------------------------------------------------

// Throws with SQLite's message unless rc is OK, ROW or DONE.
void checkSqlite(sqlite3* db, int rc, const char* what);

struct PlainDb {
    sqlite3* db = nullptr;
    PlainDb(const QString& path, int flags);
    ~PlainDb();
    PlainDb(const PlainDb&) = delete;
    PlainDb& operator=(const PlainDb&) = delete;
    void exec(const QString& sql);
    void begin() { exec(QStringLiteral("BEGIN")); }
    void commit() { exec(QStringLiteral("COMMIT")); }
};

// Runs a query on the plain SQLite file, opened read-only for it, and returns the number of rows
// it gave; with `takeValues` every value is taken out as the program would use it, text as a QString.
long runPlainQuery(const QString& file, const std::string& sql, bool takeValues);

// The plain SQLite type of a column: text compared without letter case, numbers and dates as
// INTEGER or REAL.
const char* plainType(qf::jet::FieldType t);
// The columns of index1Columns() in a plain table of that name, with the indexes of index1Indexes()
// (their names prefixed with the table's, since SQLite names indexes per file).
void createPlainTable(PlainDb& p, const QString& table);
// "INSERT INTO <table> VALUES (?, ...)" for the columns of index1Columns().
QString plainInsert(const QString& table);
// Binds one generated row to a statement of plainInsert(), Booleans as -1 and 0 as the layer keeps them.
void bindPlainRow(sqlite3_stmt* st, const std::vector<qf::jet::Value>& row);

} // namespace qfbench
