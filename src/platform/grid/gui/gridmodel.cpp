// The grid's table model: rows held as RowCells with colours, titles and alignment as header
// data, appending in batches, row sorts and column moves with the persistent indexes kept.
#include "platform/grid/gui/gridmodel.h"
#include <QBrush>
#include <algorithm>

namespace qf::grid {

// Holds the rows in rows_ but tells the view of just the first shown_ of them, so that many rows
// can be appended under one insert signal. Append adds at the end, and Publish brings shown_ up to
// the number held. SetDataRows, SetColumns, RemoveRow, Sort and MoveColumn call Publish first,
// because the changes they announce must start from rows the view knows. Cells can be read and
// written in held rows before they are shown, but change signals stop at shown_. Sort and
// MoveColumn rearrange the data within a layout change and then point the persistent indexes at
// the new places.
GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

// Counts shown_ and not rows_, as a view must not meet rows whose insertion was not announced. A
// valid parent has no rows, since a table has no child items.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns(); }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown_) return {};
    const int row = index.row(), col = index.column();
    switch (role) {
    case Qt::DisplayRole: return Text(row, col).toString();
    case Qt::TextAlignmentRole: {
        // Decided cell by cell from the text, so one column can have figures on the right and
        // words on the left.
        const bool left = columns_[size_t(col)].alignLeft || !FigureValue(Text(row, col));
        return int(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight));
    }
    case Qt::ForegroundRole: {
        const QColor colour = Colour(row, col);
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= Columns()) return {};
    const Column& column = columns_[size_t(section)];
    if (role == Qt::DisplayRole) return column.title; // an untitled column shows no number
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignVCenter | (column.alignLeft ? Qt::AlignLeft : Qt::AlignHCenter));
    return {};
}

void GridModel::SetDataRows(int rows)
{
    Publish();
    rows = std::max(rows, 0);
    if (rows < DataRows()) {
        // Qt takes the first and last row, both included: going from 10 rows to 7 removes 7..9,
        // and going back inserts 7..9. An unchanged count sends no signal.
        beginRemoveRows(QModelIndex(), rows, DataRows() - 1);
        rows_.resize(size_t(rows));
        shown_ = rows;
        endRemoveRows();
    } else if (rows > DataRows()) {
        beginInsertRows(QModelIndex(), DataRows(), rows - 1);
        rows_.resize(size_t(rows));
        shown_ = rows;
        endInsertRows();
    }
}

void GridModel::SetColumns(int columns)
{
    Publish();
    columns = std::max(columns, 0);
    if (columns < Columns()) {
        beginRemoveColumns(QModelIndex(), columns, Columns() - 1);
        columns_.resize(size_t(columns));
        for (Row& row : rows_) {
            row.cells.Truncate(columns);
            // A row's colours are either empty or one per column; both branches keep that, which
            // MoveColumn needs when it rotates them.
            if (!row.colours.empty()) row.colours.resize(size_t(columns));
        }
        endRemoveColumns();
    } else if (columns > Columns()) {
        beginInsertColumns(QModelIndex(), Columns(), columns - 1);
        columns_.resize(size_t(columns));
        for (Row& row : rows_)
            if (!row.colours.empty()) row.colours.resize(size_t(columns));
        endInsertColumns();
    }
}

QString GridModel::Title(int col) const { return col >= 0 && col < Columns() ? columns_[size_t(col)].title : QString(); }

void GridModel::SetTitle(int col, const QString& title)
{
    if (col < 0 || col >= Columns()) return;
    columns_[size_t(col)].title = title;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void GridModel::SetAlignLeft(int col, bool left)
{
    if (col < 0 || col >= Columns()) return;
    columns_[size_t(col)].alignLeft = left;
    emit headerDataChanged(Qt::Horizontal, col, col);
    if (shown_ > 0) emit dataChanged(index(0, col), index(shown_ - 1, col), {Qt::TextAlignmentRole});
}

// Tests against the rows held, not those shown, so a row can be changed during a batch. Callers
// that signal a change must compare with shown_ themselves.
bool GridModel::holds(int row, int col) const { return row >= 0 && row < DataRows() && col >= 0 && col < Columns(); }

// The result is a view that does not own its characters, so use it before the row is changed or
// removed.
QAnyStringView GridModel::Text(int row, int col) const
{
    return holds(row, col) ? rows_[size_t(row)].cells.Text(col) : QAnyStringView();
}

void GridModel::SetText(int row, int col, const QString& text)
{
    if (!holds(row, col)) return;
    rows_[size_t(row)].cells.SetText(col, text);
    if (row < shown_) emit dataChanged(index(row, col), index(row, col));
}

SortKey GridModel::Key(int row, int col) const { return holds(row, col) ? rows_[size_t(row)].cells.Key(col) : SortKey(); }

void GridModel::SetKey(int row, int col, const SortKey& key)
{
    // No signal is sent: data() does not give out the key, and a new key takes effect at the next
    // Sort.
    if (holds(row, col)) rows_[size_t(row)].cells.SetKey(col, key);
}

QColor GridModel::Colour(int row, int col) const
{
    if (!holds(row, col)) return {};
    const std::vector<QColor>& colours = rows_[size_t(row)].colours;
    // The size test also covers a row where no colour was set, whose vector is empty.
    return size_t(col) < colours.size() ? colours[size_t(col)] : QColor();
}

void GridModel::SetColour(int row1, int col1, int row2, int col2, const QColor& colour)
{
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
    row1 = std::max(row1, 0);
    row2 = std::min(row2, DataRows() - 1);
    col1 = std::max(col1, 0);
    col2 = std::min(col2, Columns() - 1);
    if (row1 > row2 || col1 > col2) return;
    for (int r = row1; r <= row2; ++r) {
        std::vector<QColor>& colours = rows_[size_t(r)].colours;
        // The first colour in a row makes room for every column, with invalid colours where none
        // is set. With 5 columns and columns 1..2 to colour, five entries are made and entries 1
        // and 2 filled.
        colours.resize(size_t(Columns()));
        std::fill(colours.begin() + col1, colours.begin() + col2 + 1, colour);
    }
    // Names shown rows alone: with 8 of 12 rows shown, colouring rows 5..10 reports 5..7. The rest
    // are drawn with their colour once published.
    if (row1 < shown_) emit dataChanged(index(row1, col1), index(std::min(row2, shown_ - 1), col2), {Qt::ForegroundRole});
}

void GridModel::BeginAppend(int expected)
{
    appending_ = true;
    rows_.reserve(rows_.size() + size_t(std::max(expected, 0)));
}

void GridModel::Append(const QStringList& cells, const std::vector<SortKey>& keys) { Append(RowCells(cells, keys, Columns())); }

void GridModel::Append(RowCells&& row)
{
    // Must come before the row is stored, so that no row has more cells than there are columns.
    if (row.Size() > Columns()) row.Truncate(Columns());
    rows_.emplace_back(std::move(row), std::vector<QColor>{}); // the row moved once, into its place
    if (!appending_) Publish();
}

void GridModel::EndAppend()
{
    appending_ = false;
    Publish();
}

void GridModel::Publish()
{
    if (shown_ == DataRows()) return;
    // The rows are already in rows_, so moving shown_ is the whole insertion. With 100 shown and
    // 350 held, rows 100..349 are announced. appending_ is left alone, so a batch can go on
    // afterwards.
    beginInsertRows(QModelIndex(), shown_, DataRows() - 1);
    shown_ = DataRows();
    endInsertRows();
}

void GridModel::RemoveRow(int row)
{
    Publish();
    if (row < 0 || row >= DataRows()) return;
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    shown_ = DataRows();
    endRemoveRows();
}

void GridModel::Sort(int firstKey, int lastKey, SortMode mode)
{
    Publish();
    if (rows_.empty() || Columns() == 0) return;
    // order[place] is the old row that goes to that place. It is worked out before any row is
    // moved, as the comparison reads the cells in rows_.
    const std::vector<int> order = SortedRowOrder(DataRows(), firstKey, lastKey, mode,
                                                  [this](int row, int col) { return rows_[size_t(row)].cells.SortView(col); });
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    std::vector<int> placeOf(rows_.size());
    for (size_t place = 0; place < order.size(); ++place) {
        sorted.push_back(std::move(rows_[size_t(order[place])]));
        // The reverse of order, for the indexes: order 2, 0, 1 gives placeOf 1, 2, 0, so an index
        // on old row 0 goes to row 1.
        placeOf[size_t(order[place])] = int(place);
    }
    rows_ = std::move(sorted);
    // Asked for after layoutAboutToBeChanged, since the selection model may make persistent
    // indexes in answer to that signal and they must be moved as well.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from) to.append(index(placeOf[size_t(i.row())], i.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridModel::MoveColumn(int col, int position)
{
    Publish();
    if (col < 0 || col >= Columns() || position < 0 || position >= Columns() || col == position) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::HorizontalSortHint);
    // Shifts the columns between by one: A B C D with 1 moved to 3 becomes A C D B, and with 3
    // moved to 1 becomes A D B C. Titles and colours share it, so they stay in step.
    auto move = [&](auto& range) {
        if (col < position)
            std::rotate(range.begin() + col, range.begin() + col + 1, range.begin() + position + 1);
        else
            std::rotate(range.begin() + position, range.begin() + col, range.begin() + col + 1);
    };
    move(columns_);
    for (Row& row : rows_) {
        row.cells.MoveCell(col, position);
        if (!row.colours.empty()) move(row.colours);
    }
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    // MovedPlace must describe the same shift as the rotation above, or the current cell and the
    // selection would land on other columns.
    for (const QModelIndex& i : from) to.append(index(i.row(), MovedPlace(i.column(), col, position)));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::HorizontalSortHint);
}

} // namespace qf::grid
