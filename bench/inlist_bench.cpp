// IN lists of 10,000 and 100,000 values through the database layer and through plain SQLite, with
// the ratio of the long list's time to the short one's: about 10 where a list costs its length.
//
// Run: build/bench/qf_bench --benchmark_filter=inlist
#include "platform/jet/jet.h"
#include "ratios.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace jet = qf::jet;

namespace {

constexpr int kRows = 30000;
constexpr int kShort = 10000;
constexpr int kLong = 100000;

QTemporaryDir& folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qf_inlist-XXXXXX"));
    return dir;
}
QString layerFile() { return folder().filePath(QStringLiteral("INLIST.MDB")); }
QString plainFile() { return folder().filePath(QStringLiteral("INLIST.DB")); }

// The same rows on both sides: ID 1..kRows, with an index on it.
void ensureFiles()
{
    if (QFile::exists(layerFile())) return;
    {
        jet::Database db = jet::Database::create(layerFile());
        jet::FieldDef id;
        id.name = QStringLiteral("ID");
        id.type = jet::FieldType::Long;
        jet::IndexDef pk;
        pk.name = QStringLiteral("PK");
        pk.column = QStringLiteral("ID");
        pk.primary = true;
        db.createTable({QStringLiteral("T"), {id}, {pk}});
        jet::BeginTrans();
        for (int i = 1; i <= kRows; ++i) db.execute(QStringLiteral("INSERT INTO T (ID) VALUES (%1)").arg(i));
        jet::CommitTrans();
    }
    sqlite3* p = nullptr;
    sqlite3_open(plainFile().toUtf8().constData(), &p);
    sqlite3_exec(p, "CREATE TABLE T (ID INTEGER PRIMARY KEY); BEGIN;", nullptr, nullptr, nullptr);
    for (int i = 1; i <= kRows; ++i)
        sqlite3_exec(p, ("INSERT INTO T VALUES (" + std::to_string(i) + ")").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(p, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(p);
}

// Every third number from 0, so that a third of the list's values up to kRows find a row.
QString values(int count)
{
    QString list;
    list.reserve(qsizetype(count) * 7);
    for (int i = 0; i < count; ++i) list += (i ? QStringLiteral(", ") : QString()) + QString::number(i * 3);
    return list;
}

// A fresh connection each time, so that the statement is translated and prepared every time.
long layerQuery(const QString& sql)
{
    jet::Database db = jet::Database::open(layerFile(), jet::OpenMode::ReadOnly);
    return db.openSnapshot(sql).recordCount();
}

long plainQuery(const std::string& sql)
{
    sqlite3* p = nullptr;
    sqlite3_open_v2(plainFile().toUtf8().constData(), &p, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(p, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(p);
        sqlite3_close(p);
        throw std::runtime_error(why);
    }
    long n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) ++n;
    sqlite3_finalize(st);
    sqlite3_close(p);
    return n;
}

std::string name(const char* side, int items) { return std::string("inlist/") + side + "/" + std::to_string(items); }

const bool kRegistered = [] {
    for (int items : {kShort, kLong}) {
        benchmark::RegisterBenchmark(name("layer", items).c_str(),
                                     [items](benchmark::State& state) {
                                         ensureFiles();
                                         const QString sql =
                                             QStringLiteral("SELECT ID FROM T WHERE ID IN (%1)").arg(values(items));
                                         long n = 0;
                                         for (auto _ : state) n = layerQuery(sql);
                                         state.counters["found"] = double(n);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(name("plain", items).c_str(),
                                     [items](benchmark::State& state) {
                                         ensureFiles();
                                         const std::string sql =
                                             "SELECT ID FROM T WHERE ID IN (" + values(items).toStdString() + ")";
                                         long n = 0;
                                         for (auto _ : state) n = plainQuery(sql);
                                         state.counters["found"] = double(n);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    const std::string title = "IN list of " + std::to_string(kLong) + " over " + std::to_string(kShort) + " values, ";
    qfbench::extraRatios().push_back({title + "layer", name("layer", kLong), name("layer", kShort)});
    qfbench::extraRatios().push_back({title + "plain SQLite", name("plain", kLong), name("plain", kShort)});
    qfbench::extraRatios().push_back(
        {"IN list of " + std::to_string(kLong) + " values, layer over plain SQLite", name("layer", kLong), name("plain", kLong)});
    return true;
}();

} // namespace
