// The capture load of a data group of 100,000 documents (the unattended road, as `qfdb load` runs
// it) beside plain SQLite writing the same INDEX and PAGE rows into tables of the same columns and
// indexes, made in one transaction per file as the program's creators make theirs, and its rows
// in transactions of 1000 with one prepared statement per table; printed as both rates and the
// load's share of plain SQLite's rate. The two sides run in turns, seven rounds, and each side's
// time is the median of its runs; each side's files of the round before are removed untimed.
//
// Run: build/bench/qf_bench --benchmark_filter=load (100,000 documents; QF_BENCH_LOAD_DOCS=10000
// for a quick look).
#include "benchfiles.h"
#include "core/session.h"
#include "db/creators.h"
#include "fixtures/capturegroup.h"
#include "load/loaddispatch.h"
#include "platform/ui/scripted_prompts.h"
#include "ratios.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace qfbench;

constexpr int kBlock = 1000;       // documents per transaction and per table, as the load commits them
constexpr int kRuns = 7;           // rounds of the two sides in turns, each side's time their median
constexpr double kRateLimit = 0.8; // the least share of plain SQLite's rate the load should reach

long loadDocuments()
{
    bool ok = false;
    const long n = qEnvironmentVariable("QF_BENCH_LOAD_DOCS").toLong(&ok);
    return ok && n > 0 ? n : 100000;
}

// A run shows nothing: the load's own cost, not a window's.
class NoProgress final : public qf::LoadProgress {
public:
    void SetOperation(const QString&) override {}
    void SetStatus(const QString&) override {}
    void SetProgressRange(double, double max) override { maximum_ = max; }
    void SetProgressValue(double) override {}
    double ProgressMaximum() const override { return maximum_; }
    void SetCancelEnabled(bool) override {}
    QString CancelTag() const override { return QString(); }
    void SetCancelTag(const QString&) override {}
    void Refresh() override {}
    void LetEventsRun() override {}

private:
    double maximum_ = 0;
};

QString groupFolder() { return benchFolder().filePath(QStringLiteral("GROUP")); }
QString centralFolder() { return benchFolder().filePath(QStringLiteral("CENTRAL")); }

// The data group: one project of a text field (indexed), a number and a date, a page per document
// and its page text in FP1.MDB. Written once per run.
const QString& controlFile()
{
    static const QString path = [] {
        QDir().mkpath(groupFolder());
        qffixture::CaptureGroup group;
        qffixture::CaptureProject p;
        p.name = QStringLiteral("BENCH");
        p.fields = {{1, {qf::ftText, QStringLiteral("NAME"), {}, true}},
                    {2, {qf::ftNumber, QStringLiteral("AMOUNT")}},
                    {3, {qf::ftDate, QStringLiteral("FILED"), QStringLiteral("mm/dd/yyyy")}}};
        p.documents = int(loadDocuments());
        p.fullText = true;
        group.projects = {p};
        return qffixture::WriteCaptureGroup(groupFolder(), group);
    }();
    return path;
}

// A fresh central folder with its system database, as a first load finds it.
void freshCentral()
{
    QDir(centralFolder()).removeRecursively();
    QDir().mkpath(centralFolder());
    qf::ResetSessionState();
    qf::gDB16Bit = false;
    qf::gCentralDbPath = centralFolder() + u'/';
    if (!qf::db::CreateSystemDB(qf::gCentralDbPath, QStringLiteral("BENCH"), false))
        throw std::runtime_error("cannot make the central database");
}

void runLoad()
{
    NoProgress progress;
    qf::LoadRun run(progress);
    run.AutoRunPath = controlFile().toUpper();
    qf::LoadDataGroupFolder(run, run.AutoRunPath);
    if (run.AutoRunResult != qf::autoRunSuccess) throw std::runtime_error("the load did not succeed");
}

// ---- plain SQLite: the rows the load wrote, written again ------------------------------------

// A row as the program holds values (texts as QStrings), bound as bindPlainRow binds them.
struct PlainRow {
    sqlite3_int64 indexId = 0;
    int table = 0;
    std::vector<qf::jet::Value> cells;
};
struct PlainFile {
    QString name;                                  // "INDX1.MDB", "PAGE1.MDB"
    const char* stem;                              // "INDEX", "PAGE"
    std::vector<std::string> schema;               // the tables' and indexes' statements
    std::vector<std::vector<std::string>> columns; // by table 1 to 10 (element 0 unused)
    std::vector<PlainRow> rows;                    // in INDEXID order
};

qf::jet::Value valueOf(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return qf::jet::Value::integer(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return qf::jet::Value::number(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return qf::jet::Value::text(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default: return qf::jet::Value();
    }
}

// Reads the schema and rows of one of the load's files, for plain SQLite to write them again.
PlainFile readLoaded(const QString& name, const char* stem)
{
    PlainFile f{name, stem, {}, std::vector<std::vector<std::string>>(11), {}};
    PlainDb db(QDir(centralFolder()).filePath(name), SQLITE_OPEN_READONLY);
    sqlite3_stmt* st = nullptr;
    const std::string tables = std::string("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name LIKE '") + stem + "%'";
    checkSqlite(db.db, sqlite3_prepare_v2(db.db, tables.c_str(), -1, &st, nullptr), "schema");
    while (sqlite3_step(st) == SQLITE_ROW) {
        // The layer's text order is its own collation; plain SQLite compares text without letter case.
        QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sql.replace(QStringLiteral("COLLATE QFTEXT"), QStringLiteral("COLLATE NOCASE"));
        f.schema.push_back(sql.toStdString());
    }
    sqlite3_finalize(st);
    for (int t = 1; t <= 10; ++t) {
        const std::string select = std::string("SELECT * FROM ") + stem + std::to_string(t);
        checkSqlite(db.db, sqlite3_prepare_v2(db.db, select.c_str(), -1, &st, nullptr), "rows");
        const int n = sqlite3_column_count(st);
        int idColumn = -1;
        for (int i = 0; i < n; ++i) {
            f.columns[size_t(t)].push_back(sqlite3_column_name(st, i));
            if (f.columns[size_t(t)].back() == "INDEXID") idColumn = i;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            PlainRow r;
            r.table = t;
            r.indexId = sqlite3_column_int64(st, idColumn);
            for (int i = 0; i < n; ++i) r.cells.push_back(valueOf(st, i));
            f.rows.push_back(std::move(r));
        }
        sqlite3_finalize(st);
    }
    std::stable_sort(f.rows.begin(), f.rows.end(), [](const PlainRow& a, const PlainRow& b) { return a.indexId < b.indexId; });
    return f;
}

std::vector<PlainFile>& loadedRows()
{
    static std::vector<PlainFile> files;
    return files;
}

// One file written by plain SQLite: its tables and indexes made, one prepared INSERT per table.
struct PlainTarget {
    PlainDb db;
    std::vector<sqlite3_stmt*> inserts; // by table 1 to 10
    PlainTarget(const PlainFile& f, const QString& path)
        : db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE),
          inserts(11, nullptr)
    {
        db.begin();
        for (const std::string& sql : f.schema) db.exec(QString::fromStdString(sql));
        db.commit();
        for (int t = 1; t <= 10; ++t) {
            std::string sql = std::string("INSERT INTO ") + f.stem + std::to_string(t) + " (";
            std::string marks;
            for (const std::string& c : f.columns[size_t(t)]) {
                sql += c + ",";
                marks += "?,";
            }
            sql.back() = ')';
            marks.back() = ')';
            sql += " VALUES (" + marks;
            checkSqlite(db.db, sqlite3_prepare_v2(db.db, sql.c_str(), -1, &inserts[size_t(t)], nullptr), "prepare");
        }
    }
    ~PlainTarget()
    {
        for (sqlite3_stmt* st : inserts) sqlite3_finalize(st);
    }
    void insert(const PlainRow& r)
    {
        sqlite3_stmt* st = inserts[size_t(r.table)];
        bindPlainRow(st, r.cells);
        checkSqlite(db.db, sqlite3_step(st), "insert");
        sqlite3_reset(st);
    }
};

// The same rows as the load: for each document its page rows, then its index row; a commit of
// both files (the page file first) whenever the INDEXID reaches a multiple of 1000.
QString plainFolder() { return benchFolder().filePath(QStringLiteral("PLAIN")); }

// An empty folder for plain SQLite's files, as freshCentral() is for the load's.
void freshPlain()
{
    QDir(plainFolder()).removeRecursively();
    QDir().mkpath(plainFolder());
}

void runPlain()
{
    const std::vector<PlainFile>& files = loadedRows();
    const PlainFile& index = files[0];
    const PlainFile& pages = files[1];
    const QString folder = plainFolder();
    PlainTarget pageDb(pages, folder + QStringLiteral("/PAGE1.DB"));
    PlainTarget indexDb(index, folder + QStringLiteral("/INDX1.DB"));
    pageDb.db.begin();
    indexDb.db.begin();
    size_t p = 0;
    for (const PlainRow& doc : index.rows) {
        if (doc.indexId % kBlock == 0) {
            pageDb.db.commit();
            indexDb.db.commit();
            pageDb.db.begin();
            indexDb.db.begin();
        }
        for (; p < pages.rows.size() && pages.rows[p].indexId <= doc.indexId; ++p) pageDb.insert(pages.rows[p]);
        indexDb.insert(doc);
    }
    pageDb.db.commit();
    indexDb.db.commit();
}

// The median times of the two sides, run in turns (a load, then plain SQLite writing its rows, and
// so on), so that other work on the machine (builds, other disks' writes) falls on both alike.
// Measured once; each benchmark reports its side.
struct MedianTimes {
    double load = 0, plain = 0;
    bool sound = false; // the load wrote every document
};

const MedianTimes& medianTimes()
{
    static const MedianTimes times = [] {
        static qf::ui::ScriptedPrompts nobody; // an unattended load asks nothing
        qf::ui::setPrompts(&nobody);
        qputenv("QUILLFILE_HOME", benchFolder().path().toUtf8());
        controlFile();
        MedianTimes t;
        std::vector<double> loads, plains;
        for (int i = 0; i < kRuns; ++i) {
            freshCentral();
            loads.push_back(timed(runLoad));
            if (i == 0) {
                loadedRows() = {readLoaded(QStringLiteral("INDX1.MDB"), "INDEX"),
                                readLoaded(QStringLiteral("PAGE1.MDB"), "PAGE")};
                t.sound = long(loadedRows()[0].rows.size()) == loadDocuments();
            }
            freshPlain();
            plains.push_back(timed(runPlain));
        }
        t.load = median(loads);
        t.plain = median(plains);
        // The load's rate over plain SQLite's is plain SQLite's time over the load's.
        extraNotes().push_back(pairedRatioLine("capture load of " + std::to_string(loadDocuments()) +
                                                   " documents: its rate over plain SQLite's writing the same rows",
                                               size_t(kRuns), t.plain, t.load, kRateLimit, true));
        return t;
    }();
    return times;
}

void note(const char* what, double seconds, long documents)
{
    char line[160];
    std::snprintf(line, sizeof line, "%s: %ld documents in %.3f s, %.0f documents a second", what, documents, seconds,
                  seconds > 0 ? double(documents) / seconds : 0.0);
    extraNotes().push_back(line);
}

// One side of medianTimes() as a benchmark's time.
void reportSide(benchmark::State& state, double MedianTimes::*side, const char* what)
{
    const MedianTimes& times = medianTimes();
    for (auto _ : state) state.SetIterationTime(times.*side);
    if (!times.sound) state.SkipWithError("the load wrote another number of documents");
    state.counters["documents"] = double(loadDocuments());
    note(what, times.*side, loadDocuments());
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("load/capture",
                                 [](benchmark::State& state) { reportSide(state, &MedianTimes::load, "capture load"); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark(
        "load/plain", [](benchmark::State& state) { reportSide(state, &MedianTimes::plain, "plain SQLite, the same rows"); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    // The rate of the load over plain SQLite's: plain SQLite's time over the load's.
    extraRatios().push_back(
        {"capture load of " + std::to_string(loadDocuments()) + " documents, its rate over plain SQLite's writing the same rows",
         "load/plain", "load/capture", kRateLimit, true});
    return true;
}();

} // namespace
