// The result grid's columns from a project's definition and column map, its header layout, and
// the sort of a page's rows by the keys its cells carry.
#include "search/resultmodel.h"
#include "core/fieldtype.h"
#include "platform/grid/rowcells.h"
#include <algorithm>

namespace qf {
namespace {

ColumnOrder OrderOfField(int type)
{
    if (IsNumberFieldType(type)) return ColumnOrder::Numeric;
    if (IsDateFieldType(type)) return ColumnOrder::Date;
    return ColumnOrder::Text;
}

} // namespace

std::vector<qint16> DefaultGridIndx(const ProjectRecord& project)
{
    std::vector<qint16> map{0};
    for (qint16 f = 1; f <= kProjectFieldSlots; ++f)
        if (project.gIDType[f] > 0) map.push_back(f);
    return map;
}

std::vector<ResultColumn> ResultColumns(const ProjectRecord& project, const std::vector<qint16>& gridIndx)
{
    std::vector<ResultColumn> columns{{QStringLiteral(" "), 0, ColumnOrder::Numeric}};
    for (size_t c = 1; c < gridIndx.size(); ++c) {
        const qint16 f = gridIndx[c];
        const bool slot = f >= 1 && f <= kProjectFieldSlots;
        columns.push_back({slot ? project.gIDName[f] : QString(), f, OrderOfField(slot ? project.gIDType[f] : 0)});
    }
    columns.push_back({QStringLiteral("Data Group"), 0, ColumnOrder::Generic});
    return columns;
}

QString ResultHeaderLayout(const std::vector<ResultColumn>& columns)
{
    QStringList parts;
    for (const ResultColumn& c : columns) parts << QLatin1Char('<') + c.title;
    return parts.join(QLatin1Char('|'));
}

grid::SortMode SortModeFor(ColumnOrder order, bool descending)
{
    using grid::SortMode;
    switch (order) {
    case ColumnOrder::Generic: return descending ? SortMode::GenericDescending : SortMode::GenericAscending;
    case ColumnOrder::Numeric:
    case ColumnOrder::Date: return descending ? SortMode::NumericDescending : SortMode::NumericAscending;
    case ColumnOrder::Text: break;
    }
    return descending ? SortMode::TextNoCaseDescending : SortMode::TextNoCaseAscending;
}

void SortResultRows(ResultModel& model, int column, bool descending)
{
    if (column < 0 || column >= static_cast<int>(model.columns.size())) return;
    std::vector<QStringList> keys;
    keys.reserve(model.rows.size());
    for (const ResultRow& r : model.rows) keys.push_back(r.keys);
    const int last = static_cast<int>(model.columns.size()) - 1;
    const std::vector<int> order =
        grid::SortedRowOrder(keys, column, last, SortModeFor(model.columns[static_cast<size_t>(column)].order, descending));
    std::vector<ResultRow> sorted;
    sorted.reserve(model.rows.size());
    for (const int i : order) sorted.push_back(std::move(model.rows[static_cast<size_t>(i)]));
    model.rows = std::move(sorted);
}

std::vector<grid::SortKey> GridSortKeys(const std::vector<ResultColumn>& columns, const ResultRow& row)
{
    std::vector<grid::SortKey> keys(static_cast<size_t>(row.keys.size()));
    for (qsizetype c = 0; c < row.keys.size() && c < static_cast<qsizetype>(columns.size()); ++c) {
        const ColumnOrder order = columns[static_cast<size_t>(c)].order;
        if (order != ColumnOrder::Numeric && order != ColumnOrder::Date) continue;
        if (const std::optional<double> value = grid::FigureValue(row.keys[c])) keys[static_cast<size_t>(c)] = *value;
    }
    return keys;
}

QString WithoutSortMarker(const QString& title)
{
    if (!title.endsWith(QLatin1String("<D>")) && !title.endsWith(QLatin1String("<A>"))) return title;
    return title.chopped(3).trimmed();
}

QString WithSortMarker(const QString& title, bool descending)
{
    return title + (descending ? QStringLiteral(" <D>") : QStringLiteral(" <A>"));
}

bool MarkedAscending(const QString& title) { return title.endsWith(QLatin1String("<A>")); }

std::optional<std::vector<qint16>> DroppedColumnMap(const std::vector<qint16>& map, int from, int to, int columnCount)
{
    const int last = columnCount - 1;
    const int mapped = static_cast<int>(map.size());
    if (to <= 0 || to >= last || to == from || from < 1 || from >= last || from >= mapped || to >= mapped) return std::nullopt;
    std::vector<qint16> moved = map;
    for (int c = std::min(from, to); c <= std::max(from, to); ++c)
        moved[static_cast<size_t>(grid::MovedPlace(c, from, to))] = map[static_cast<size_t>(c)];
    return moved;
}

} // namespace qf
