// The grid of the result list and the other lists: a table whose row 0 is its fixed title row,
// with cell texts by row and column, a current row, selected rows, sorting, column moves and a drag.
#pragma once
#include "platform/grid/cellorder.h"
#include <QColor>
#include <QPoint>
#include <QStringList>
#include <QTableView>
#include <vector>

namespace qf::grid {

class GridModel;
class RowCells;

// Rows count from 0, the title row (shown as the fixed header), so data rows are 1..Rows()-1.
// Columns count from 0. Widths are in twips (1440 per inch), as the window layout uses them.
// The rows are held by the grid's own model, one text buffer per row, so that a page of many
// thousand rows is filled and sorted without a widget item per cell.
class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    int Rows() const;
    // Below 1 is taken as 1: the title row stays. Fewer rows drop the last data rows.
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);

    // Row 0 reads and writes the column titles. Cells outside the grid read as "" and are not
    // written. Writing a data cell's text drops its sort key.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // The same cells by linear index: row × Cols() + col.
    QString TextArray(int index) const;
    void SetTextArray(int index, const QString& text);

    // Appends a data row from one text whose TAB characters separate the cells, first column
    // first; cells beyond the last column are dropped.
    void AddItem(const QString& cells);
    // Removes data row `row` (1..Rows()-1); other rows are ignored.
    void RemoveItem(int row);

    // Appending many rows at once: between BeginRows and EndRows, AppendRow adds a data row
    // (cells first column first, those beyond the last column dropped; keys[c] the sort key of
    // cell c, an empty key for none) and the view learns of them all together at EndRows, or
    // before any other change of the rows or columns. Rows and the cell members count them at
    // once. Outside BeginRows and EndRows, AppendRow shows its row at once, as AddItem does.
    // `expected` is how many rows are about to come, so that room is made once.
    void BeginRows(int expected = 0);
    void AppendRow(const QStringList& cells, const std::vector<SortKey>& keys = {});
    // The same for a row already kept as the grid keeps its rows, taken over as it is.
    void AppendRow(RowCells&& row);
    void EndRows();

    // A data cell's hidden sort key, which sorting compares in place of the shown text (see
    // CompareCells); the empty key removes it. Row 0 and cells outside the grid have none.
    void SetCellSortKey(int row, int col, const SortKey& key);
    SortKey CellSortKey(int row, int col) const;

    // Sets the titles and alignment from a header layout text (see ParseHeaderLayout); the column
    // count becomes the number of titles. Columns without "<" align figures right, other text left.
    void SetFormatString(const QString& layout);

    // The text colour of the cells row1..row2 × col1..col2 (data rows only).
    void SetCellForeColor(int row1, int col1, int row2, int col2, const QColor& color);
    QColor CellForeColor(int row, int col) const;

    // Width in twips; 0 hides the column.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    // Sizes the columns first..last to their contents and titles.
    void AutoSize(int firstCol, int lastCol);

    // The current data row, or 0 when none is current; a value below 1 makes none current.
    int Row() const;
    void SetRow(int row);
    // Where the mouse was last seen over the grid: MouseRow is 0 on the title row and -1 where
    // no row lies; MouseCol is -1 where no column lies.
    int MouseRow() const;
    int MouseCol() const;
    // Whether data row `row` is selected; several may be.
    bool IsSelected(int row) const;

    // Sorting: choose the key columns, then sort every data row; the title row stays first and
    // each row keeps its colours, keys, selection and being current.
    void SetSortColumns(int firstCol, int lastCol);
    void Sort(SortMode mode);

    // While off, the grid is not drawn; turning it on draws it once.
    void SetRedraw(bool on);
    bool Redraw() const { return redraw_; }

    // Moves column `col` to position `position`; its cells, title, width, alignment, colours and
    // sort keys go with it and the columns between shift by one towards its old place.
    void MoveColumn(int col, int position);

    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    // Starts a drag of the grid: until the mouse button is released the pointer shows the drag;
    // a release over the grid raises DragDrop there (MouseRow and MouseCol give the drop place),
    // a release anywhere else ends the drag without effect.
    void Drag();
    bool Dragging() const { return dragging_; }

signals:
    void DblClick();
    void KeyPress(QChar character);
    void MouseDown(Qt::MouseButton button);
    void MouseMove();
    void DragDrop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString&) override {}

private:
    // Returns true when the event was the end of a drag and must not reach the grid's own handling.
    bool handleMouse(QEvent* event, QPoint gridPos);
    // A mouse event of the cells or the titles, handled as the grid's own.
    bool mouseFrom(QWidget* source, QEvent* event);

    // A width set in twips is kept beside the pixels it gave, so that reading it back gives the
    // twips that were set rather than a value rounded through pixels.
    struct SetWidth {
        int twips = 0;
        int pixels = -1;
    };

    GridModel* model_;
    std::vector<SetWidth> widths_;
    int sortFirst_ = 0, sortLast_ = 0;
    bool redraw_ = true;
    QString tag_;
    QPoint mousePos_; // grid coordinates
    bool mouseSeen_ = false;
    bool dragging_ = false;
};

} // namespace qf::grid
