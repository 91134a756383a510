// The result grid's columns from a project's definition and column map, its header layout, and
// the sort of a page's rows by the keys its cells carry.
#include "search/resultmodel.h"
#include "core/fieldtype.h"
#include "core/values/valueformat.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <deque>

namespace qf {
namespace {

ColumnOrder OrderOfField(int type)
{
    if (IsNumberFieldType(type)) return ColumnOrder::Numeric;
    if (IsDateFieldType(type)) return ColumnOrder::Date;
    return ColumnOrder::Text;
}

bool ComparedAsFigures(ColumnOrder order) { return order == ColumnOrder::Numeric || order == ColumnOrder::Date; }

ColumnOrder OrderOf(const std::vector<ResultColumn>& columns, int col)
{
    return col >= 0 && col < static_cast<int>(columns.size()) ? columns[static_cast<size_t>(col)].order : ColumnOrder::Text;
}

// A page sort key written again from the grid key that was read from it: the day "yyyymmdd" or
// the number in its general form, both of which read back as the same key; written as Latin-1
// characters into `out`, which holds kGeneralNumberChars, returning how many it wrote.
qsizetype KeyChars(ColumnOrder order, double number, char* out)
{
    if (order == ColumnOrder::Date) return std::to_chars(out, out + kGeneralNumberChars, static_cast<qint64>(number)).ptr - out;
    return GeneralNumberChars(number, out);
}

QString KeyText(ColumnOrder order, double number)
{
    char text[kGeneralNumberChars];
    return QString::fromLatin1(text, KeyChars(order, number, text));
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

QStringList ResultRow::Texts() const
{
    QStringList texts;
    texts.reserve(cells.Size());
    for (int c = 0; c < cells.Size(); ++c) texts << cells.Text(c).toString();
    return texts;
}

QString PageSortKey(const std::vector<ResultColumn>& columns, const ResultRow& row, int col)
{
    const ColumnOrder order = OrderOf(columns, col);
    if (!ComparedAsFigures(order)) return row.cells.Text(col).toString();
    const grid::SortKey key = row.cells.Key(col);
    return key.IsNumber() ? KeyText(order, key.Number()) : QString();
}

void SortResultRows(ResultModel& model, int column, bool descending)
{
    if (column < 0 || column >= static_cast<int>(model.columns.size())) return;
    const int last = static_cast<int>(model.columns.size()) - 1;
    const grid::SortMode mode = SortModeFor(model.columns[static_cast<size_t>(column)].order, descending);
    const bool asText = mode == grid::SortMode::TextNoCaseAscending || mode == grid::SortMode::TextNoCaseDescending;
    // Each cell is compared as its page sort key: a number key read as the number it is (none
    // reads as the empty key), or, where the rows are compared as texts, as the key's text (see
    // KeyText), written in Latin-1 only for the cells the sort reads.
    std::deque<std::array<char, kGeneralNumberChars>> written;
    const std::vector<int> order =
        grid::SortedRowOrder(static_cast<int>(model.rows.size()), column, last, mode, [&](int r, int col) {
            const ResultRow& row = model.rows[static_cast<size_t>(r)];
            const ColumnOrder cellOrder = OrderOf(model.columns, col);
            if (!ComparedAsFigures(cellOrder)) return grid::SortCell{row.cells.Text(col)};
            if (!asText) return grid::SortCell{{}, nullptr, row.cells.SortView(col).number};
            const grid::SortKey key = row.cells.Key(col);
            if (!key.IsNumber()) return grid::SortCell{QLatin1StringView()};
            char* text = written.emplace_back().data();
            return grid::SortCell{QLatin1StringView(text, KeyChars(cellOrder, key.Number(), text))};
        });
    std::vector<ResultRow> sorted;
    sorted.reserve(model.rows.size());
    for (const int i : order) sorted.push_back(std::move(model.rows[static_cast<size_t>(i)]));
    model.rows = std::move(sorted);
}

grid::SortKey GridSortKey(ColumnOrder order, const QString& key)
{
    if (!ComparedAsFigures(order)) return {};
    if (const std::optional<double> value = grid::FigureValue(key)) return *value;
    return {};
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
