// The whole search of a project against plain SQLite on the same documents: criteria checked and
// made into a condition, the first page of 5000 read from INDEX1 to INDEX10 into the result model,
// sorted by the Sort By field the project opens with, and shown in the grid; for a name prefix, a
// word inside it, an account range and a word of the page texts. Also the memory that a page's
// cells take beside the text they show. Plain SQLite reads the same columns of the same documents,
// each value by its type, and leaves them in the order it read them. The three sides (plain SQLite,
// the model, the model and the grid) run in turns, one of each a round, and their medians are divided.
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
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iterator>
#include <malloc.h>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace qfbench;

constexpr int kPageRows = 5000;      // MAXREC as the program ships it
constexpr double kRatioLimit = 1.2;  // the goal: the first page at most this over plain SQLite
constexpr int kRounds = 11;          // the three sides in turns, one of each a round
constexpr double kMemoryLimit = 3.0; // a page's cells against the text they show

struct SearchQuery {
    const char* name;
    void (*type)(qf::CriteriaBoxes&); // what the user types into the criteria panel
    const char* plainCondition;       // the same question in SQLite's own terms
};

const SearchQuery kQueries[] = {
    // The name field adds its trailing "*" itself.
    {"prefix", [](qf::CriteriaBoxes& b) { b.rows[1].From = QStringLiteral("smi"); }, "IFIELD1 LIKE 'SMI%'"},
    // A word inside the name: typed with its own wildcards.
    {"inner", [](qf::CriteriaBoxes& b) { b.rows[1].From = QStringLiteral("*smi*"); }, "IFIELD1 LIKE '%SMI%'"},
    {"range",
     [](qf::CriteriaBoxes& b) {
         b.rows[2].From = QStringLiteral("2000000");
         b.rows[2].To = QStringLiteral("2999999");
     },
     "IFIELD2 BETWEEN 2000000 AND 2999999"},
    {"word", [](qf::CriteriaBoxes& b) { b.fullText = QLatin1String(kFullTextWord); }, "contains_nocase(FULLTEXT, 'WARRANTY')"},
};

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
// window and laid out as the main window lays it: the grid in its frame with the hit count below
// it, the two rows of buttons under the frame (offscreen: the program's main makes the
// application object).
struct ResultGrid {
    QWidget window;
    QGroupBox* frame = new QGroupBox(&window);
    qf::ResultsPanel panel{&window, frame};
    qf::grid::Grid& grid = *panel.grdSearch;
    ResultGrid()
    {
        window.resize(1300, 860);
        frame->setGeometry(16, 4, 1250, 760);
        grid.setGeometry(20, 20, 1200, 700);
        panel.lblHitCount->move(4, 730);
        QPushButton* const buttons[] = {panel.btnPrintList, panel.btnDeleteDocs, panel.btnBatchPrint,
                                        panel.btnMoreDocs,  panel.btnSaveList,   panel.btnAttachDoc,
                                        panel.btnMigrate,   panel.btnDocSec,     panel.btnDisplay};
        for (size_t i = 0; i < std::size(buttons); ++i)
            buttons[i]->setGeometry(16 + int(i % 5) * 130, 770 + int(i / 5) * 40, 120, 32);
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

// The columns a page shows: the grid's fields, the Data Group column's, the security list and the
// key, as the layer reads them.
const std::string& pageColumns()
{
    static const std::string columns = [] {
        std::string c = "INDEXID, DATAGROUP, TYPE, SECURELIST";
        for (size_t i = 1; i < qf::SearchState.gGridIndx.size(); ++i)
            c += ", IFIELD" + std::to_string(qf::SearchState.gGridIndx[i]);
        return c;
    }();
    return columns;
}

// One value as a program reading SQLite competently keeps it: by the column's type, text as a QString.
struct PlainCell {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double number = 0;
    QString text;
};

// A case-blind search for an ASCII word in a value's bytes, NULs and all: plain SQLite's LIKE stops
// at the first NUL (the page texts start with one), and upper() would copy the whole memo first.
void containsNoCase(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto* hay = static_cast<const unsigned char*>(sqlite3_value_blob(argv[0]));
    const int hayBytes = sqlite3_value_bytes(argv[0]);
    const auto* word = sqlite3_value_text(argv[1]);
    const int wordBytes = sqlite3_value_bytes(argv[1]);
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    int found = 0;
    if (hay && word && wordBytes > 0) {
        for (int i = 0; i + wordBytes <= hayBytes && !found; ++i) {
            int k = 0;
            while (k < wordBytes && lower(hay[i + k]) == lower(word[k])) ++k;
            found = k == wordBytes;
        }
    }
    sqlite3_result_int(context, found);
}

// Plain SQLite reads the same page: one connection, the ten tables in turn, each in INDEXID order,
// until the page's rows and one more are found; the page's columns read by their types.
std::vector<std::vector<PlainCell>> plainPage(const char* condition)
{
    PlainDb p(plainSearchFile(), SQLITE_OPEN_READONLY);
    checkSqlite(p.db,
                sqlite3_create_function(p.db, "contains_nocase", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, containsNoCase,
                                        nullptr, nullptr),
                "function");
    std::vector<std::vector<PlainCell>> rows;
    rows.reserve(kPageRows);
    bool more = false;
    for (int t = 1; t <= qf::kIndexTables && !more; ++t) {
        const std::string sql = "SELECT " + pageColumns() + " FROM INDEX" + std::to_string(t) + " WHERE INDEXID > 0 AND (" +
            condition + ") ORDER BY INDEXID LIMIT " + std::to_string(kPageRows + 1 - int(rows.size()));
        sqlite3_stmt* st = nullptr;
        checkSqlite(p.db, sqlite3_prepare_v2(p.db, sql.c_str(), -1, &st, nullptr), "prepare");
        const int columns = sqlite3_column_count(st);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (int(rows.size()) == kPageRows) {
                more = true;
                break;
            }
            std::vector<PlainCell> cells(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                PlainCell& cell = cells[size_t(c)];
                cell.type = sqlite3_column_type(st, c);
                switch (cell.type) {
                case SQLITE_INTEGER: cell.integer = sqlite3_column_int64(st, c); break;
                case SQLITE_FLOAT: cell.number = sqlite3_column_double(st, c); break;
                case SQLITE_TEXT:
                case SQLITE_BLOB:
                    cell.text =
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
                    break;
                default: break;
                }
            }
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

std::string megabytes(double bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MB", bytes / 1e6);
    return text;
}

// What one page holds, measured once per query after its timed runs: the heap that the model's
// rows and then the grid's rows take, beside the text that their cells show counted as UTF-8 bytes
// (the size of the same text in the files and in plain SQLite).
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
    size_t characters = 0, textBytes = 0;
    for (const qf::ResultRow& r : model.rows)
        for (int c = 0; c < r.cells.Size(); ++c) {
            characters += size_t(r.cells.Text(c).size());
            textBytes += size_t(r.cells.Text(c).toString().toUtf8().size());
        }
    // Rows keep number, Boolean and date cells as values until a row is first read: the page after
    // every row has been read (a list output, the grid scrolled to its end) takes more.
    const size_t readModelBytes = heapInUse() - beforeModel;
    const size_t pageRows = model.rows.size();
    // What the grid adds while the model, its rows handed over, still stands: its own room for
    // rows may already be there from the page shown first, and what it gives back on the way can
    // leave the figure a little below nothing.
    const size_t beforeGrid = heapInUse();
    showPage(shown, model);
    const double gridBytes = double(heapInUse()) - double(beforeGrid);
    if (textBytes == 0) return;
    const auto times = [&](double bytes) {
        const double t = bytes / double(textBytes);
        char text[96];
        std::snprintf(text, sizeof text, "%s, %.2f times the text (at most %.1f: %s)", megabytes(bytes).c_str(), t, kMemoryLimit,
                      t <= kMemoryLimit ? "yes" : "no");
        return std::string(text);
    };
    char head[160];
    std::snprintf(head, sizeof head, "search %s: a page of %zu rows shows %zu characters, %s as UTF-8", q.name, pageRows,
                  characters, megabytes(textBytes).c_str());
    extraNotes().push_back(head);
    extraNotes().push_back("  in the result model " + times(double(modelBytes)));
    extraNotes().push_back("  in the result model once every row is read " + times(double(readModelBytes)));
    extraNotes().push_back("  in the grid " + times(gridBytes));
    extraNotes().push_back("  both, while the grid is filled " + times(double(modelBytes) + gridBytes));
}

// The INDEXIDs of a page, in the order they stand.
std::vector<qint64> idsOf(const qf::ResultModel& model)
{
    std::vector<qint64> ids;
    for (const qf::ResultRow& r : model.rows) ids.push_back(r.cells.Text(0).toString().toLongLong());
    return ids;
}
std::vector<qint64> idsOf(const std::vector<std::vector<PlainCell>>& rows)
{
    std::vector<qint64> ids;
    for (const std::vector<PlainCell>& r : rows) ids.push_back(r.front().integer);
    return ids;
}

// Both sides must have found the same documents for their times to be compared (in their own
// orders, the layer's page being sorted).
std::string comparePages(const SearchQuery& q, std::vector<qint64> ours, std::vector<qint64> plain)
{
    std::sort(ours.begin(), ours.end());
    std::sort(plain.begin(), plain.end());
    const std::string same = ours == plain
        ? "the same " + std::to_string(ours.size()) + " documents"
        : "different documents (" + std::to_string(ours.size()) + " and " + std::to_string(plain.size()) + ")";
    return std::string("search ") + q.name + ": the layer's page and plain SQLite's hold " + same;
}

// The three sides of one search in turns, one of each a round: plain SQLite, the page in the result
// model, and the page in the model shown in the grid; their medians' ratios are printed after the table.
void searchInTurns(benchmark::State& state, const SearchQuery& q)
{
    try {
        openSearchProject();
        ResultGrid shown;
        qf::ResultModel model, gridModel;
        std::vector<std::vector<PlainCell>> rows;
        std::vector<double> plain, ours, grid;
        for (auto _ : state) {
            plain.push_back(timed([&] { rows = plainPage(q.plainCondition); }));
            ours.push_back(timed([&] { searchPage(q, model); }));
            grid.push_back(timed([&] {
                searchPage(q, gridModel);
                showPage(shown, gridModel);
            }));
        }
        state.counters["rows"] = double(model.rows.size());
        const double plainTime = median(plain);
        const std::string title = std::string("search ") + q.name + " (" + std::to_string(benchRowCount()) + " documents): ";
        extraNotes().push_back(comparePages(q, idsOf(model), idsOf(rows)));
        extraNotes().push_back(pairedRatioLine(title + "page in the result model over plain SQLite", plain.size(), median(ours),
                                               plainTime, kRatioLimit));
        extraNotes().push_back(pairedRatioLine(title + "page in the model and the grid over plain SQLite", plain.size(),
                                               median(grid), plainTime, kRatioLimit));
        measurePage(q);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

const bool kRegistered = [] {
    for (const SearchQuery& q : kQueries)
        benchmark::RegisterBenchmark((std::string("search/") + q.name + "/in-turns").c_str(), searchInTurns, q)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(kRounds);
    return true;
}();

} // namespace
