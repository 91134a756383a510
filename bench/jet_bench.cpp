// The database layer beside plain SQLite on an INDEX1-shaped table: inserts in transactions of 1000,
// prefix, inner-text and full-text searches, each printed as the ratio of layer time to plain time.
//
// Run: build/bench/qf_bench (one million rows), or QF_BENCH_ROWS=20000 build/bench/qf_bench for a quick look.
#include "index1_data.h"
#include "ratios.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace jet = qf::jet;
using namespace qfbench;

namespace {

constexpr int kBatch = 1000;   // rows per transaction, as the index imports commit

long rowCount()
{
    bool ok = false;
    const long n = qEnvironmentVariable("QF_BENCH_ROWS").toLong(&ok);
    return ok && n > 0 ? n : 1000000;
}

QTemporaryDir& tempFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qf_bench-XXXXXX"));
    return dir;
}
QString layerFile() { return tempFolder().filePath(QStringLiteral("LAYER.MDB")); }
QString plainFile() { return tempFolder().filePath(QStringLiteral("PLAIN.DB")); }

// ---- the layer -------------------------------------------------------------------------------

QString textLiteral(const QString& s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return u'\'' + q + u'\'';
}

// The value as a caller writes it into a statement.
QString literal(const jet::Value& v)
{
    switch (v.kind()) {
    case jet::Value::Kind::Boolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case jet::Value::Kind::Integer: return QString::number(v.toInteger());
    case jet::Value::Kind::Double: return QString::number(v.toDouble(), 'f', 2);
    case jet::Value::Kind::Currency: return QString::number(v.toDouble(), 'f', 4);
    case jet::Value::Kind::Date: return u'#' + v.toString() + u'#';
    case jet::Value::Kind::Text: return textLiteral(v.toString());
    case jet::Value::Kind::Null: break;
    }
    return QStringLiteral("NULL");
}

void buildLayerFile(long rows)
{
    QFile::remove(layerFile());
    jet::Database db = jet::Database::create(layerFile());
    db.createTable(index1Table());
    QString head = QStringLiteral("INSERT INTO INDEX1 (");
    for (const BenchColumn& c : index1Columns()) head += c.name + u',';
    head.chop(1);
    head += QLatin1String(") VALUES (");
    RowGenerator gen;
    jet::BeginTrans();
    for (long r = 1; r <= rows; ++r) {
        QString sql = head;
        for (const jet::Value& v : gen.next()) sql += literal(v) + u',';
        sql.back() = u')';
        if (db.execute(sql) != 1) throw std::runtime_error("the layer refused a row");
        if (r % kBatch == 0) {
            jet::CommitTrans();
            jet::BeginTrans();
        }
    }
    jet::CommitTrans();
    db.close();
}

long runLayerQuery(const QString& sql)
{
    jet::Database db = jet::Database::open(layerFile(), jet::OpenMode::ReadOnly);
    jet::Recordset rs = db.openSnapshot(sql);
    long n = 0;
    const int columns = rs.fieldCount();
    for (; !rs.eof(); rs.moveNext(), ++n)
        for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(rs.field(i));
    return n;
}

// ---- plain SQLite ----------------------------------------------------------------------------

void check(sqlite3* db, int rc, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

struct PlainDb {
    sqlite3* db = nullptr;
    explicit PlainDb(int flags)
    {
        if (sqlite3_open_v2(plainFile().toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the plain SQLite file");
    }
    ~PlainDb() { sqlite3_close(db); }
    void exec(const QString& sql) { check(db, sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), "exec"); }
};

const char* plainType(jet::FieldType t)
{
    switch (t) {
    case jet::FieldType::Text: return "TEXT COLLATE NOCASE";
    case jet::FieldType::Memo: return "TEXT";
    case jet::FieldType::Double:
    case jet::FieldType::Single:
    case jet::FieldType::Currency:
    case jet::FieldType::DateTime: return "REAL";
    default: return "INTEGER";
    }
}

void buildPlainFile(long rows)
{
    QFile::remove(plainFile());
    PlainDb p(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    QString create = QStringLiteral("CREATE TABLE INDEX1 (");
    QString insert = QStringLiteral("INSERT INTO INDEX1 VALUES (");
    for (const BenchColumn& c : index1Columns()) {
        create += c.name + u' ' + QLatin1String(plainType(c.type)) + (c.name == QLatin1String("INDEXID") ? " NOT NULL," : ",");
        insert += QLatin1String("?,");
    }
    create.back() = u')';
    insert.back() = u')';
    p.exec(create);
    for (const BenchIndex& x : index1Indexes())
        p.exec(QStringLiteral("CREATE %1INDEX %2 ON INDEX1 (%3)").arg(x.primary ? QStringLiteral("UNIQUE ") : QString(), x.name, x.column));
    sqlite3_stmt* st = nullptr;
    check(p.db, sqlite3_prepare_v2(p.db, insert.toUtf8().constData(), -1, &st, nullptr), "prepare");
    RowGenerator gen;
    p.exec(QStringLiteral("BEGIN"));
    for (long r = 1; r <= rows; ++r) {
        int col = 0;
        for (const jet::Value& v : gen.next()) {
            ++col;
            switch (v.kind()) {
            case jet::Value::Kind::Boolean: sqlite3_bind_int(st, col, v.toBool() ? -1 : 0); break;
            case jet::Value::Kind::Integer: sqlite3_bind_int64(st, col, v.toInteger()); break;
            case jet::Value::Kind::Double:
            case jet::Value::Kind::Currency:
            case jet::Value::Kind::Date: sqlite3_bind_double(st, col, v.toDouble()); break;
            case jet::Value::Kind::Text: {
                const QByteArray utf8 = v.toString().toUtf8();
                sqlite3_bind_text(st, col, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                break;
            }
            case jet::Value::Kind::Null: sqlite3_bind_null(st, col); break;
            }
        }
        check(p.db, sqlite3_step(st), "insert");
        sqlite3_reset(st);
        if (r % kBatch == 0) {
            p.exec(QStringLiteral("COMMIT"));
            p.exec(QStringLiteral("BEGIN"));
        }
    }
    p.exec(QStringLiteral("COMMIT"));
    sqlite3_finalize(st);
}

long runPlainQuery(const char* sql)
{
    PlainDb p(SQLITE_OPEN_READONLY);
    sqlite3_stmt* st = nullptr;
    check(p.db, sqlite3_prepare_v2(p.db, sql, -1, &st, nullptr), "prepare");
    const int columns = sqlite3_column_count(st);
    long n = 0;
    int rc;
    // Every value is taken out as the program would use it, text as a QString.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++n;
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, i)); break;
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                benchmark::DoNotOptimize(QString::fromUtf8(text, sqlite3_column_bytes(st, i)));
                break;
            }
            default: break;
            }
        }
    }
    check(p.db, rc, "query");
    sqlite3_finalize(st);
    return n;
}

// ---- the benchmarks --------------------------------------------------------------------------

struct Search {
    const char* name;
    QString layerSql;
    const char* plainSql;   // the same question in SQLite's own terms
};

const Search kSearches[] = {
    {"prefix", QStringLiteral("SELECT TOP 5001 * FROM INDEX1 WHERE (INDEXID > 0) AND ((IFIELD1 LIKE 'SMI*')) ORDER BY INDEXID"),
     "SELECT * FROM INDEX1 WHERE INDEXID > 0 AND IFIELD1 >= 'SMI' AND IFIELD1 < 'SMJ' AND IFIELD1 LIKE 'SMI%' "
     "ORDER BY INDEXID LIMIT 5001"},
    {"inner", QStringLiteral("SELECT TOP 5001 * FROM INDEX1 WHERE (INDEXID > 0) AND ((IFIELD1 LIKE '*SMI*')) ORDER BY INDEXID"),
     "SELECT * FROM INDEX1 WHERE INDEXID > 0 AND IFIELD1 LIKE '%SMI%' ORDER BY INDEXID LIMIT 5001"},
    // SQLite's LIKE stops at the first NUL, and the memo starts with one; instr() sees the whole value.
    {"fulltext", QStringLiteral("SELECT TOP 5001 * FROM INDEX1 WHERE (INDEXID > 0) AND ((FULLTEXT LIKE '*%1*')) ORDER BY INDEXID").arg(QLatin1String(kFullTextWord)),
     "SELECT * FROM INDEX1 WHERE INDEXID > 0 AND instr(upper(FULLTEXT), 'WARRANTY') > 0 ORDER BY INDEXID LIMIT 5001"},
};

// The row counts each search found, per side, so that the two sides can be compared.
std::map<std::string, long> gFound;

void ensureFiles()
{
    if (!QFile::exists(layerFile())) buildLayerFile(rowCount());
    if (!QFile::exists(plainFile())) buildPlainFile(rowCount());
}

void registerBenchmarks()
{
    benchmark::RegisterBenchmark("insert/layer", [](benchmark::State& state) {
        for (auto _ : state) buildLayerFile(rowCount());
        state.counters["rows"] = double(rowCount());
    })->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("insert/plain", [](benchmark::State& state) {
        for (auto _ : state) buildPlainFile(rowCount());
        state.counters["rows"] = double(rowCount());
    })->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

    for (const Search& s : kSearches) {
        benchmark::RegisterBenchmark((std::string(s.name) + "/layer").c_str(), [&s](benchmark::State& state) {
            ensureFiles();
            long n = 0;
            for (auto _ : state) n = runLayerQuery(s.layerSql);
            gFound[std::string(s.name) + "/layer"] = n;
            state.counters["found"] = double(n);
        })->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark((std::string(s.name) + "/plain").c_str(), [&s](benchmark::State& state) {
            ensureFiles();
            long n = 0;
            for (auto _ : state) n = runPlainQuery(s.plainSql);
            gFound[std::string(s.name) + "/plain"] = n;
            state.counters["found"] = double(n);
        })->Unit(benchmark::kMillisecond)->UseRealTime();
    }
}

// Shows the usual table and keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0)
                seconds_[r.run_name.function_name] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        bool headed = false;
        for (const char* name : {"insert", "prefix", "inner", "fulltext"}) {
            const auto layer = seconds_.find(std::string(name) + "/layer");
            const auto plain = seconds_.find(std::string(name) + "/plain");
            if (layer == seconds_.end() || plain == seconds_.end() || plain->second <= 0) continue;
            if (!headed) std::printf("\nlayer / plain SQLite, %ld rows:\n", rowCount());
            headed = true;
            std::printf("  %-9s %8.3f s  %8.3f s  ratio %.2f", name, layer->second, plain->second, layer->second / plain->second);
            const auto fl = gFound.find(std::string(name) + "/layer");
            const auto fp = gFound.find(std::string(name) + "/plain");
            if (fl != gFound.end() && fp != gFound.end()) {
                std::printf("  (%ld rows", fl->second);
                if (fl->second != fp->second) std::printf(", plain SQLite found %ld", fp->second);
                std::printf(")");
            }
            std::printf("\n");
        }
        // The ratios the other benchmarks of the program asked for, where both of their times were taken.
        std::printf("\n");
        for (const Ratio& r : extraRatios()) {
            const auto over = seconds_.find(r.over);
            const auto under = seconds_.find(r.under);
            if (over == seconds_.end() || under == seconds_.end() || under->second <= 0) continue;
            std::printf("%s: %.3f s / %.3f s, ratio %.2f\n", r.title.c_str(), over->second, under->second,
                        over->second / under->second);
        }
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!tempFolder().isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    registerBenchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
