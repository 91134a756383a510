// The grid's table model: its data rows, each one RowCells with the text colours of its cells, and
// its column titles and alignment, shown to the table view with the grid's row 0 as the header.
#pragma once
#include "platform/grid/cellorder.h"
#include "platform/grid/rowcells.h"
#include <QAbstractTableModel>
#include <QColor>
#include <vector>

namespace qf::grid {

// Data rows count from 0 here (the grid's row 1). Rows appended between BeginAppend and EndAppend
// are held at once but shown to the view together at EndAppend, or before any other change of
// the rows or columns; DataRows and the cell members count them already.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int DataRows() const { return int(rows_.size()); }
    void SetDataRows(int rows);
    int Columns() const { return int(columns_.size()); }
    void SetColumns(int columns);

    // Column titles and alignment: a left-aligned column shows every cell on the left, another
    // puts figures on the right; its title is on the left or centred.
    QString Title(int col) const;
    void SetTitle(int col, const QString& title);
    void SetAlignLeft(int col, bool left);

    // Cells outside the rows and columns read as "" with no key or colour and are not written.
    QAnyStringView Text(int row, int col) const;
    void SetText(int row, int col, const QString& text); // drops the cell's key
    SortKey Key(int row, int col) const;                 // the empty key where the cell has none
    void SetKey(int row, int col, const SortKey& key);
    // Invalid where none was set.
    QColor Colour(int row, int col) const;
    void SetColour(int row1, int col1, int row2, int col2, const QColor& colour);

    void BeginAppend(int expected);
    // The cells beyond the last column are dropped; keys[c] is cell c's key.
    void Append(const QStringList& cells, const std::vector<SortKey>& keys);
    // A row kept as it is given; its cells beyond the last column are dropped.
    void Append(RowCells&& row);
    void EndAppend();
    // Tells the view of the rows appended and not yet shown; appending goes on.
    void Publish();
    void RemoveRow(int row);

    // Orders the data rows (SortedRowOrder); persistent indexes, and so the view's current
    // index and selection, go with their rows.
    void Sort(int firstKey, int lastKey, SortMode mode);
    // Column `col` to `position` with its title, alignment, cells, keys and colours; persistent
    // indexes go with their columns.
    void MoveColumn(int col, int position);

private:
    struct Row {
        RowCells cells;
        std::vector<QColor> colours; // empty until a colour is set, then one per column
    };
    bool holds(int row, int col) const;

    std::vector<Row> rows_;
    int shown_ = 0; // the rows the view knows of
    bool appending_ = false;
    struct Column {
        QString title;
        bool alignLeft = false;
    };
    std::vector<Column> columns_;
};

} // namespace qf::grid
