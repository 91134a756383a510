// The database layer beside plain SQLite on an INDEX1-shaped table: inserts in transactions of 1000,
// prefix, inner-text and full-text searches, each printed as the ratio of layer time to plain time;
// and the program's main, which prints the ratios of every benchmark after the table.
//
// Run: build/bench/qf_bench (one million rows), or QF_BENCH_ROWS=20000 build/bench/qf_bench for a quick look.
#include "benchfiles.h"
#include "ratios.h"
#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace jet = qf::jet;
using namespace qfbench;

namespace {

constexpr int kBatch = 1000; // rows per transaction, as the index imports commit

QString layerFile() { return benchFolder().filePath(QStringLiteral("LAYER.MDB")); }
QString plainFile() { return benchFolder().filePath(QStringLiteral("PLAIN.DB")); }

// ---- the layer -------------------------------------------------------------------------------

void buildLayerFile(long rows)
{
    QFile::remove(layerFile());
    jet::Database db = jet::Database::create(layerFile());
    db.createTable(index1Table());
    const QString head = layerInsertHead(QStringLiteral("INDEX1"));
    RowGenerator gen;
    writeInBatches(rows, kBatch, jet::BeginTrans, jet::CommitTrans, [&] {
        if (db.execute(layerInsert(head, gen.next())) != 1) throw std::runtime_error("the layer refused a row");
    });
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

void buildPlainFile(long rows)
{
    QFile::remove(plainFile());
    PlainDb p(plainFile(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    createPlainTable(p, QStringLiteral("INDEX1"));
    sqlite3_stmt* st = nullptr;
    checkSqlite(p.db, sqlite3_prepare_v2(p.db, plainInsert(QStringLiteral("INDEX1")).toUtf8().constData(), -1, &st, nullptr),
                "prepare");
    RowGenerator gen;
    writeInBatches(
        rows, kBatch, [&] { p.begin(); }, [&] { p.commit(); },
        [&] {
            bindPlainRow(st, gen.next());
            checkSqlite(p.db, sqlite3_step(st), "insert");
            sqlite3_reset(st);
        });
    sqlite3_finalize(st);
}

// ---- the benchmarks --------------------------------------------------------------------------

struct Search {
    const char* name;
    QString layerSql;
    const char* plainSql; // the same question in SQLite's own terms
};

const Search kSearches[] = {
    {"prefix", QStringLiteral("SELECT TOP 5001 * FROM INDEX1 WHERE (INDEXID > 0) AND ((IFIELD1 LIKE 'SMI*')) ORDER BY INDEXID"),
     "SELECT * FROM INDEX1 WHERE INDEXID > 0 AND IFIELD1 >= 'SMI' AND IFIELD1 < 'SMJ' AND IFIELD1 LIKE 'SMI%' "
     "ORDER BY INDEXID LIMIT 5001"},
    {"inner", QStringLiteral("SELECT TOP 5001 * FROM INDEX1 WHERE (INDEXID > 0) AND ((IFIELD1 LIKE '*SMI*')) ORDER BY INDEXID"),
     "SELECT * FROM INDEX1 WHERE INDEXID > 0 AND IFIELD1 LIKE '%SMI%' ORDER BY INDEXID LIMIT 5001"},
    // SQLite's LIKE stops at the first NUL, and the memo starts with one; instr() sees the whole value.
    {"fulltext",
     QStringLiteral("SELECT TOP 5001 * FROM INDEX1 WHERE (INDEXID > 0) AND ((FULLTEXT LIKE '*%1*')) ORDER BY INDEXID")
         .arg(QLatin1String(kFullTextWord)),
     "SELECT * FROM INDEX1 WHERE INDEXID > 0 AND instr(upper(FULLTEXT), 'WARRANTY') > 0 ORDER BY INDEXID LIMIT 5001"},
};

// The row counts each search found, per side, so that the two sides can be compared.
std::map<std::string, long> gFound;

// The rows a search found, said once both sides have run: the sides' times compare only when
// they found the same rows.
void noteFound(const char* search)
{
    static std::set<std::string> noted;
    const auto layer = gFound.find(std::string(search) + "/layer");
    const auto plain = gFound.find(std::string(search) + "/plain");
    if (layer == gFound.end() || plain == gFound.end() || !noted.insert(search).second) return;
    extraNotes().push_back(std::string(search) + ": " +
                           (layer->second == plain->second ? "both sides found " + std::to_string(layer->second) + " rows"
                                                           : "the layer found " + std::to_string(layer->second) +
                                    " rows, plain SQLite " + std::to_string(plain->second)));
}

void ensureFiles()
{
    if (!QFile::exists(layerFile())) buildLayerFile(benchRowCount());
    if (!QFile::exists(plainFile())) buildPlainFile(benchRowCount());
}

void registerBenchmarks()
{
    benchmark::RegisterBenchmark("insert/layer",
                                 [](benchmark::State& state) {
                                     for (auto _ : state) buildLayerFile(benchRowCount());
                                     state.counters["rows"] = double(benchRowCount());
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("insert/plain",
                                 [](benchmark::State& state) {
                                     for (auto _ : state) buildPlainFile(benchRowCount());
                                     state.counters["rows"] = double(benchRowCount());
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    for (const Search& s : kSearches) {
        benchmark::RegisterBenchmark((std::string(s.name) + "/layer").c_str(),
                                     [&s](benchmark::State& state) {
                                         ensureFiles();
                                         long n = 0;
                                         for (auto _ : state) n = runLayerQuery(s.layerSql);
                                         gFound[std::string(s.name) + "/layer"] = n;
                                         state.counters["found"] = double(n);
                                         noteFound(s.name);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string(s.name) + "/plain").c_str(),
                                     [&s](benchmark::State& state) {
                                         ensureFiles();
                                         long n = 0;
                                         for (auto _ : state) n = runPlainQuery(plainFile(), s.plainSql, true);
                                         gFound[std::string(s.name) + "/plain"] = n;
                                         state.counters["found"] = double(n);
                                         noteFound(s.name);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }

    // Listed before the ratios that the other benchmarks registered as the program started.
    std::vector<Ratio> pairs;
    for (const char* name : {"insert", "prefix", "inner", "fulltext"})
        pairs.push_back({std::string(name) + ", layer over plain SQLite, " + std::to_string(benchRowCount()) + " rows",
                         std::string(name) + "/layer", std::string(name) + "/plain"});
    extraRatios().insert(extraRatios().begin(), pairs.begin(), pairs.end());
}

// Shows the usual table and keeps each benchmark's time per iteration, every repetition's, for the
// ratios, which divide the medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0)
                seconds_[r.run_name.function_name].push_back(r.real_accumulated_time / double(r.iterations));
        ConsoleReporter::ReportRuns(runs);
    }

    // The ratios the benchmarks of the program asked for, where both of their times were taken.
    void printRatios() const
    {
        std::printf("\n");
        for (const Ratio& r : extraRatios()) {
            const auto over = seconds_.find(r.over);
            const auto under = seconds_.find(r.under);
            if (over == seconds_.end() || under == seconds_.end()) continue;
            const double overTime = median(over->second), underTime = median(under->second);
            if (underTime <= 0) continue;
            const double ratio = overTime / underTime;
            std::printf("%s: %.3f s / %.3f s", r.title.c_str(), overTime, underTime);
            if (over->second.size() > 1 || under->second.size() > 1)
                std::printf(" (medians of %zu and %zu repetitions)", over->second.size(), under->second.size());
            std::printf(", ratio %.2f", ratio);
            if (r.limit > 0)
                std::printf(" (at %s %.2f: %s)", r.atLeast ? "least" : "most", r.limit,
                            (r.atLeast ? ratio >= r.limit : ratio <= r.limit) ? "yes" : "no");
            std::printf("\n");
        }
        if (!extraNotes().empty()) std::printf("\n");
        for (const std::string& note : extraNotes()) std::printf("%s\n", note.c_str());
    }

private:
    std::map<std::string, std::vector<double>> seconds_;
};

} // namespace

int main(int argc, char** argv)
{
    // The search benchmark fills the result grid: one application object for the run, drawing
    // offscreen unless another platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!benchFolder().isValid()) {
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
