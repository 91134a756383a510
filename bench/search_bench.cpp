// The whole search of a project against plain SQLite on the same documents: criteria checked and
// made into a condition, the first page of 5000 read from INDEX1 to INDEX10 into the result model,
// sorted by the Sort By field the project opens with, and shown in the grid; for a name prefix, an
// account range and a word of the page texts. Also the memory that a page's cells take beside the
// text they show. Plain SQLite reads the same documents and leaves them in the order it read them.
//
// Run: build/bench/qf_bench --benchmark_filter=search (one million documents; QF_BENCH_ROWS=20000
// for a quick look).
#include "benchfiles.h"
#include "core/errors.h"
#include "platform/grid/gui/grid.h"
#include "ratios.h"
#include "search/condition.h"
#include "search/gui/resultspanel.h"
#include "search/pagedsearch.h"
#include "search/viewsettings.h"
#include "search_data.h"
#include <QCoreApplication>
#include <QGroupBox>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace qfbench;

constexpr int kPageRows = 5000; // MAXREC as the program ships it
constexpr double kRatioLimit = 1.5;
constexpr double kMemoryLimit = 3.0; // a page's cells against the text they show

struct SearchQuery {
    const char* name;
    void (*type)(qf::CriteriaBoxes&); // what the user types into the criteria panel
    const char* plainCondition;       // the same question in SQLite's own terms
};

const SearchQuery kQueries[] = {
    // The name field adds its trailing "*" itself.
    {"prefix", [](qf::CriteriaBoxes& b) { b.rows[1].From = QStringLiteral("smi"); }, "IFIELD1 LIKE 'SMI%'"},
    {"range",
     [](qf::CriteriaBoxes& b) {
         b.rows[2].From = QStringLiteral("2000000");
         b.rows[2].To = QStringLiteral("2999999");
     },
     "IFIELD2 BETWEEN 2000000 AND 2999999"},
    // SQLite's LIKE stops at the first NUL, and the page texts start with one; instr() sees the whole value.
    {"word", [](qf::CriteriaBoxes& b) { b.fullText = QLatin1String(kFullTextWord); }, "instr(upper(FULLTEXT), 'WARRANTY') > 0"},
};

// The INDEXIDs of the last page each side read, by benchmark name, so that the sides can be compared.
std::map<std::string, std::vector<qint64>> gPageIds;

// The Sort By field of the project opened for the first time on the workstation, as the criteria
// panel selects it: the view settings' rule over the fields the list offers (all but Memo fields).
qint16 gSortField = 0;

// The search as a user of the sample project starts it: a user who may see the secured documents
// of level 3 (a fifth of them carry -3-7-).
void openSearchProject()
{
    static bool open = false;
    if (open) return;
    ensureSearchFiles();
    qf::gCentralDbPath = searchCentralFolder();
    qf::gDB16Bit = false;
    qf::CurrentUser = {QStringLiteral("BENCH"), 2, false};
    qf::CurrentRights.gSecLevels = QStringLiteral("-3-");
    qf::CurrentProject = searchProject();
    qf::SearchState.gGridIndx = qf::DefaultGridIndx(qf::CurrentProject);
    qf::Settings.gMaxRec = kPageRows;
    std::vector<qint16> sortByFields;
    for (qint16 f = 1; f <= qf::kProjectFieldSlots; ++f)
        if (qf::CurrentProject.gIDType[f] > 0 && qf::CurrentProject.gIDType[f] != qf::ftMemo) sortByFields.push_back(f);
    const std::optional<qf::ProjectViewState> view =
        qf::LoadProjectViewSettings(qf::CurrentProject, sortByFields, qf::SearchState.gGridIndx);
    gSortField = view ? view->sortField : 0;
    open = true;
}

// What the criteria panel's Search does up to the page: the boxes checked, the paging reset, the
// condition built and the first page read into the model and sorted.
void searchPage(const SearchQuery& q, qf::ResultModel& model)
{
    qf::UnattendedScope unattended; // an error is logged and ends the search instead of asking
    qf::CriteriaBoxes boxes;
    q.type(boxes);
    const qf::CriteriaVerdict verdict = qf::ValidateCriteria(boxes, qf::CurrentProject);
    if (!verdict.passed) throw std::runtime_error("criteria refused: " + verdict.message.toStdString());
    qf::ResetSearchPaging();
    const std::optional<QString> where = qf::BuildSearchWhere(boxes, QStringLiteral("AND"), qf::CurrentProject);
    if (!where) throw std::runtime_error("no condition was built");
    qf::SearchState.gSearchWhere = *where;
    if (!qf::RunSearch(gSortField, model)) throw std::runtime_error("the search failed (see ERRORS.LOG in the run's folder)");
}

// The results panel with the project's column headers, its grid shown at the size of a main
// window (offscreen: the program's main makes the application object).
struct ResultGrid {
    QWidget window;
    QGroupBox* frame = new QGroupBox(&window);
    qf::ResultsPanel panel{&window, frame};
    qf::grid::Grid& grid = *panel.grdSearch;
    ResultGrid()
    {
        window.resize(1300, 800);
        frame->setGeometry(0, 0, 1250, 750);
        grid.resize(1200, 700);
        panel.SetHeaders(qf::CurrentProject, qf::SearchState.gGridIndx);
        window.show();
    }
};

// The page shown as the results panel shows it, which takes the rows over, with the grid drawn once.
void showPage(ResultGrid& shown, qf::ResultModel& model)
{
    shown.panel.ShowPage(std::move(model), true);
    QCoreApplication::processEvents();
}

// Plain SQLite reads the same page: one connection, the ten tables in turn, each in INDEXID order,
// until the page's rows and one more are found; the texts of every column but the page texts kept.
std::vector<QStringList> plainPage(const char* condition)
{
    PlainDb p(plainSearchFile(), SQLITE_OPEN_READONLY);
    std::vector<QStringList> rows;
    rows.reserve(kPageRows);
    bool more = false;
    for (int t = 1; t <= qf::kIndexTables && !more; ++t) {
        const std::string sql = "SELECT * FROM INDEX" + std::to_string(t) + " WHERE INDEXID > 0 AND (" + condition +
            ") ORDER BY INDEXID LIMIT " + std::to_string(kPageRows + 1 - int(rows.size()));
        sqlite3_stmt* st = nullptr;
        checkSqlite(p.db, sqlite3_prepare_v2(p.db, sql.c_str(), -1, &st, nullptr), "prepare");
        const int kept = sqlite3_column_count(st) - 1; // FULLTEXT is the last column
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (int(rows.size()) == kPageRows) {
                more = true;
                break;
            }
            QStringList cells;
            cells.reserve(kept);
            for (int c = 0; c < kept; ++c)
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                           sqlite3_column_bytes(st, c));
            rows.push_back(std::move(cells));
        }
        sqlite3_finalize(st);
        checkSqlite(p.db, rc, "query");
    }
    return rows;
}

size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

std::string megabytes(size_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MB", double(bytes) / 1e6);
    return text;
}

// What one page holds, measured once per query after its timed runs: the heap that the model's
// rows and then the grid's rows take, beside the text that their cells show (UTF-16, as Qt keeps it).
void measurePage(const SearchQuery& q)
{
    static std::set<std::string> measured;
    if (!measured.insert(q.name).second) return;
    ResultGrid shown;
    qf::grid::Grid& grid = shown.grid;
    qf::ResultModel model;
    // A page shown first, so that what the window keeps whatever it shows is not counted.
    searchPage(q, model);
    showPage(shown, model);
    grid.SetRows(1);
    model = qf::ResultModel{};
    const size_t beforeModel = heapInUse();
    searchPage(q, model);
    const size_t modelBytes = heapInUse() - beforeModel;
    size_t characters = 0;
    for (const qf::ResultRow& r : model.rows)
        for (int c = 0; c < r.cells.Size(); ++c) characters += size_t(r.cells.Text(c).size());
    const size_t pageRows = model.rows.size();
    // What the grid adds while the model, its rows handed over, still stands.
    const size_t beforeGrid = heapInUse();
    showPage(shown, model);
    const size_t gridBytes = heapInUse() - beforeGrid;
    const size_t textBytes = characters * 2;
    if (textBytes == 0) return;
    const auto times = [&](size_t bytes) {
        const double t = double(bytes) / double(textBytes);
        char text[96];
        std::snprintf(text, sizeof text, "%s, %.2f times the text (at most %.1f: %s)", megabytes(bytes).c_str(), t, kMemoryLimit,
                      t <= kMemoryLimit ? "yes" : "no");
        return std::string(text);
    };
    char head[160];
    std::snprintf(head, sizeof head, "search %s: a page of %zu rows shows %zu characters, %s as UTF-16", q.name, pageRows,
                  characters, megabytes(textBytes).c_str());
    extraNotes().push_back(head);
    extraNotes().push_back("  in the result model " + times(modelBytes));
    extraNotes().push_back("  in the grid " + times(gridBytes));
    extraNotes().push_back("  both, while the grid is filled " + times(modelBytes + gridBytes));
}

std::string benchName(const SearchQuery& q, const char* side) { return std::string("search/") + q.name + "/" + side; }

std::vector<qint64> idsOf(const qf::ResultModel& model)
{
    std::vector<qint64> ids;
    for (const qf::ResultRow& r : model.rows) ids.push_back(r.cells.Text(0).toLongLong());
    return ids;
}

// Both sides must have found the same documents for their times to be compared (in their own
// orders, the layer's page being sorted): said once per query.
void comparePages(const SearchQuery& q)
{
    static std::set<std::string> compared;
    const auto ours = gPageIds.find(benchName(q, "model"));
    const auto plain = gPageIds.find(benchName(q, "plain"));
    if (ours == gPageIds.end() || plain == gPageIds.end() || !compared.insert(q.name).second) return;
    std::vector<qint64> ourIds = ours->second, plainIds = plain->second;
    std::sort(ourIds.begin(), ourIds.end());
    std::sort(plainIds.begin(), plainIds.end());
    const std::string same = ourIds == plainIds
        ? "the same " + std::to_string(ours->second.size()) + " documents"
        : "different documents (" + std::to_string(ours->second.size()) + " and " + std::to_string(plain->second.size()) + ")";
    extraNotes().push_back(std::string("search ") + q.name + ": the layer's page and plain SQLite's hold " + same);
}

// Runs the benchmark's body, turning a failure into the benchmark's error line.
template <typename Body>
void guarded(benchmark::State& state, Body body)
{
    try {
        openSearchProject();
        body();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void registerSearch(const SearchQuery& q)
{
    benchmark::RegisterBenchmark(benchName(q, "model").c_str(),
                                 [&q](benchmark::State& state) {
                                     guarded(state, [&] {
                                         qf::ResultModel model;
                                         for (auto _ : state) searchPage(q, model);
                                         gPageIds[benchName(q, "model")] = idsOf(model);
                                         state.counters["rows"] = double(model.rows.size());
                                     });
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(benchName(q, "grid").c_str(),
                                 [&q](benchmark::State& state) {
                                     guarded(state, [&] {
                                         ResultGrid shown;
                                         qf::ResultModel model;
                                         for (auto _ : state) {
                                             searchPage(q, model);
                                             showPage(shown, model);
                                         }
                                         state.counters["rows"] = double(shown.grid.Rows() - 1);
                                         measurePage(q);
                                     });
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(benchName(q, "plain").c_str(),
                                 [&q](benchmark::State& state) {
                                     guarded(state, [&] {
                                         std::vector<QStringList> rows;
                                         for (auto _ : state) rows = plainPage(q.plainCondition);
                                         std::vector<qint64>& ids = gPageIds[benchName(q, "plain")];
                                         ids.clear();
                                         for (const QStringList& r : rows) ids.push_back(r.value(0).toLongLong());
                                         state.counters["rows"] = double(rows.size());
                                         comparePages(q);
                                     });
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    const std::string title = std::string("search ") + q.name + ", ";
    extraRatios().push_back(
        {title + "page in the result model over plain SQLite", benchName(q, "model"), benchName(q, "plain"), kRatioLimit});
    extraRatios().push_back(
        {title + "page in the model and the grid over plain SQLite", benchName(q, "grid"), benchName(q, "plain"), kRatioLimit});
}

const bool kRegistered = [] {
    for (const SearchQuery& q : kQueries) registerSearch(q);
    return true;
}();

} // namespace
