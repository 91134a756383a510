// IN lists of 10,000 and 100,000 values through the database layer and through plain SQLite, with
// the ratio of the long list's time to the short one's: about 10 where a list costs its length.
//
// Run: build/bench/qf_bench --benchmark_filter=inlist
#include "benchfiles.h"
#include "platform/jet/jet.h"
#include "ratios.h"
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>

namespace jet = qf::jet;
using namespace qfbench;

namespace {

constexpr int kRows = 30000;
constexpr int kShort = 10000;
constexpr int kLong = 100000;

QString layerFile() { return benchFolder().filePath(QStringLiteral("INLIST.MDB")); }
QString plainFile() { return benchFolder().filePath(QStringLiteral("INLIST.DB")); }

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
    PlainDb p(plainFile(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    p.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY)"));
    p.begin();
    for (int i = 1; i <= kRows; ++i) p.exec(QStringLiteral("INSERT INTO T VALUES (%1)").arg(i));
    p.commit();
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
                                         for (auto _ : state) n = runPlainQuery(plainFile(), sql, false);
                                         state.counters["found"] = double(n);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    const std::string title = "IN list of " + std::to_string(kLong) + " over " + std::to_string(kShort) + " values, ";
    extraRatios().push_back({title + "layer", name("layer", kLong), name("layer", kShort)});
    extraRatios().push_back({title + "plain SQLite", name("plain", kLong), name("plain", kShort)});
    extraRatios().push_back(
        {"IN list of " + std::to_string(kLong) + " values, layer over plain SQLite", name("layer", kLong), name("plain", kLong)});
    return true;
}();

} // namespace
