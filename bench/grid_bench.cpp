// The grid's rows without the widget: a page of 5000 rows of 31 cells kept as RowCells, and that
// page sorted by a column of date keys and by text over the columns to its right.
//
// Run: build/bench/qf_bench --benchmark_filter=grid (the view over these rows needs the window targets).
#include "platform/grid/cellorder.h"
#include "platform/grid/rowcells.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace qf::grid;

constexpr int kRows = 5000, kCols = 31, kDateCol = 5;

std::vector<RowCells> Page()
{
    std::vector<RowCells> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        QStringList cells{QString::number(100000 + i)};
        for (int c = 1; c < kCols - 1; ++c) cells << QStringLiteral("Value %1-%2").arg(i % 977).arg(c);
        cells << QStringLiteral("IMAGE-DG%1").arg(i % 7);
        std::vector<SortKey> keys(kCols);
        keys[kDateCol] = double(36000 + (i * 7919) % 3000); // a day number, rows in no order
        rows.emplace_back(cells, keys, kCols);
    }
    return rows;
}

void Sort(benchmark::State& state, int firstKey, SortMode mode)
{
    const std::vector<RowCells> rows = Page();
    for (auto _ : state) {
        const std::vector<int> order =
            SortedRowOrder(kRows, firstKey, kCols - 1, mode, [&](int row, int col) { return rows[size_t(row)].SortView(col); });
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["rows"] = kRows;
}

void GridFill(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<RowCells> rows = Page();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = kRows;
}

void GridSortByDateKey(benchmark::State& state) { Sort(state, kDateCol, SortMode::NumericAscending); }
void GridSortByText(benchmark::State& state) { Sort(state, 1, SortMode::TextNoCaseAscending); }

BENCHMARK(GridFill)->Name("grid/fill")->Unit(benchmark::kMillisecond);
BENCHMARK(GridSortByDateKey)->Name("grid/sort-date-key")->Unit(benchmark::kMillisecond);
BENCHMARK(GridSortByText)->Name("grid/sort-text")->Unit(benchmark::kMillisecond);

} // namespace
