// The grid of the result list and the other lists: a table view over the grid's model with row 0
// as its header, widths in twips, current and selected rows, sorting, column moves, the drag.
#include "platform/grid/gui/grid.h"
#include "platform/grid/gui/cellpainter.h"
#include "platform/grid/gui/gridmodel.h"
#include "platform/grid/rowcells.h"
#include "platform/ui/gui/keptscrollbar.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace qf::grid {

namespace {

// Translates between a caller's table, where row 0 holds the titles and widths are in twips, and a
// Qt table view whose model counts data rows from 0 and whose columns are measured in pixels.
// Cell, title and colour calls shift the row by one and go on to the model. Mouse events of the
// cells and of the titles meet in mouseFrom and handleMouse, which record the position in grid
// coordinates before a signal goes out, so that a slot can ask MouseRow and MouseCol. Drag just
// sets a state, which the next button release ends.
constexpr double kTwipsPerInch = 1440.0;

} // namespace

Grid::Grid(QWidget* parent)
    : QTableView(parent),
      model_(new GridModel(this))
{
    setModel(model_);
    // A view does not take ownership of its delegate, so the grid is made the parent to have it
    // deleted.
    setItemDelegate(new CellPainter(this));
    // A new page of as many rows leaves the bars as they were: their pictures are drawn again.
    setVerticalScrollBar(new ui::KeptScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new ui::KeptScrollBar(Qt::Horizontal, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    QHeaderView* header = horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false); // a title click is the caller's (sorting), not a column selection
    header->setHighlightSections(false);
    // Lets a column be as narrow as one pixel; under a larger minimum a small width in twips would
    // come out wider than asked.
    header->setMinimumSectionSize(1);
    // The titles are drawn in a widget of their own, whose mouse events do not pass through
    // viewportEvent, so this filter catches them.
    header->viewport()->installEventFilter(this);
    header->viewport()->setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

int Grid::Rows() const { return model_->DataRows() + 1; }

void Grid::SetRows(int rows) { model_->SetDataRows(std::max(rows, 1) - 1); }

int Grid::Cols() const { return model_->Columns(); }

void Grid::SetCols(int cols)
{
    model_->SetColumns(cols);
    // Sized by Cols() and not by `cols`, as the model takes a negative count as 0. New entries
    // have pixels -1, which no real width equals, so ColWidth converts for them.
    widths_.resize(size_t(Cols()));
}

QString Grid::TextMatrix(int row, int col) const { return row == 0 ? model_->Title(col) : model_->Text(row - 1, col).toString(); }

void Grid::SetTextMatrix(int row, int col, const QString& text)
{
    if (row == 0)
        model_->SetTitle(col, text);
    else if (row > 0)
        model_->SetText(row - 1, col, text);
}

QString Grid::TextArray(int index) const
{
    // With 5 columns, index 12 is row 2, column 2. Without columns there is nothing to divide by,
    // so the text is empty.
    return Cols() > 0 && index >= 0 ? TextMatrix(index / Cols(), index % Cols()) : QString();
}

void Grid::SetTextArray(int index, const QString& text)
{
    if (Cols() > 0 && index >= 0) SetTextMatrix(index / Cols(), index % Cols(), text);
}

void Grid::AddItem(const QString& cells) { model_->Append(cells.split(u'\t'), {}); }

void Grid::RemoveItem(int row)
{
    if (row >= 1) model_->RemoveRow(row - 1);
}

void Grid::BeginRows(int expected) { model_->BeginAppend(expected); }

void Grid::AppendRow(const QStringList& cells, const std::vector<SortKey>& keys) { model_->Append(cells, keys); }

void Grid::AppendRow(RowCells&& row) { model_->Append(std::move(row)); }

void Grid::EndRows() { model_->EndAppend(); }

void Grid::SetCellSortKey(int row, int col, const SortKey& key)
{
    if (row >= 1) model_->SetKey(row - 1, col, key);
}

SortKey Grid::CellSortKey(int row, int col) const { return row >= 1 ? model_->Key(row - 1, col) : SortKey(); }

void Grid::SetFormatString(const QString& layout)
{
    const std::vector<ColumnLayout> columns = ParseHeaderLayout(layout);
    SetCols(int(columns.size()));
    for (int c = 0; c < Cols(); ++c) {
        model_->SetTitle(c, columns[size_t(c)].title);
        model_->SetAlignLeft(c, columns[size_t(c)].alignLeft);
    }
}

void Grid::SetCellForeColor(int row1, int col1, int row2, int col2, const QColor& color)
{
    // Swapped before the title row is cut off: rows 3..0 become 0..3 and then data rows 1..3, the
    // model's 0..2. The model itself orders and limits the columns.
    if (row1 > row2) std::swap(row1, row2);
    if (row2 < 1) return; // data rows only: row 0 is the title row
    model_->SetColour(std::max(row1, 1) - 1, col1, row2 - 1, col2, color);
}

QColor Grid::CellForeColor(int row, int col) const
{
    const QColor color = row >= 1 ? model_->Colour(row - 1, col) : QColor();
    return color.isValid() ? color : palette().color(QPalette::Text);
}

int Grid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols() || isColumnHidden(col)) return 0;
    const int pixels = columnWidth(col);
    const SetWidth& set = widths_[size_t(col)];
    // At 96 dpi 1000 twips give 67 pixels, which convert back to 1005; while the column still has
    // those 67 pixels, the 1000 is returned. Once something else has changed the width, the pixels
    // are converted.
    if (set.pixels == pixels) return set.twips;
    return int(std::lround(pixels * kTwipsPerInch / logicalDpiX()));
}

void Grid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols()) return;
    const int pixels = int(std::lround(twips * logicalDpiX() / kTwipsPerInch));
    // The test is on rounded pixels, so a tiny width hides the column too: at 96 dpi 7 twips are
    // 0.47 pixels and hide it, while 8 are 0.53 and show one pixel.
    if (pixels <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, pixels);
    // Read back from the header, which may limit the width, and after the column is shown, since a
    // hidden one reads as 0 pixels.
    widths_[size_t(col)] = {twips, columnWidth(col)};
}

void Grid::AutoSize(int firstCol, int lastCol)
{
    if (firstCol > lastCol) std::swap(firstCol, lastCol);
    for (int c = std::max(firstCol, 0); c <= std::min(lastCol, Cols() - 1); ++c)
        if (!isColumnHidden(c)) resizeColumnToContents(c);
}

int Grid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void Grid::SetRow(int row)
{
    model_->Publish(); // the view knows the row only once it is shown
    if (row < 1 || row >= Rows()) {
        // Goes to the selection model with NoUpdate, so that the current row is cleared while the
        // selected rows stay selected.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // Keeps the current column, or takes column 0 when nothing was current and the column reads as
    // -1.
    setCurrentIndex(model_->index(row - 1, std::max(currentIndex().column(), 0)));
}

int Grid::MouseRow() const
{
    if (!mouseSeen_) return -1;
    const QHeaderView* header = horizontalHeader();
    if (header->isVisible() && header->geometry().contains(mousePos_)) return 0;
    const QPoint at = viewport()->mapFrom(this, mousePos_);
    if (!viewport()->rect().contains(at)) return -1;
    const int row = rowAt(at.y());
    return row < 0 ? -1 : row + 1;
}

int Grid::MouseCol() const
{
    if (!mouseSeen_) return -1;
    // The height is not checked, so over the titles this gives the column below them; header and
    // cells share their horizontal positions.
    return columnAt(viewport()->mapFrom(this, mousePos_).x());
}

bool Grid::IsSelected(int row) const
{
    return row >= 1 && row < Rows() && selectionModel()->rowIntersectsSelection(row - 1, QModelIndex());
}

void Grid::SetSortColumns(int firstCol, int lastCol)
{
    sortFirst_ = firstCol;
    sortLast_ = lastCol;
}

// The key columns are limited here rather than in SetSortColumns, so they fit the columns present
// when sorting: 0..9 chosen with 4 columns sorts by 0..3.
void Grid::Sort(SortMode mode)
{
    // The model's persistent indexes carry the selection and the current row with their rows.
    model_->Sort(std::max(sortFirst_, 0), std::min(sortLast_, Cols() - 1), mode);
}

void Grid::SetRedraw(bool on)
{
    redraw_ = on;
    setUpdatesEnabled(on);
}

void Grid::MoveColumn(int col, int position)
{
    const int cols = Cols();
    if (col < 0 || col >= cols || position < 0 || position >= cols || col == position) return;
    struct Column {
        SetWidth set;
        int width;
        bool hidden;
    };
    std::vector<Column> before;
    before.reserve(size_t(cols));
    // Taken before the model moves anything. Widths and hiding belong to the view's places, not to
    // the model's columns, so they are set again at the new places whatever the header does on the
    // layout change.
    for (int c = 0; c < cols; ++c) before.push_back({widths_[size_t(c)], columnWidth(c), isColumnHidden(c)});
    model_->MoveColumn(col, position);
    for (int c = 0; c < cols; ++c) {
        const Column& k = before[size_t(c)];
        // Moving column 1 to 3 sends old 1 to 3, 2 to 1 and 3 to 2; the others stay.
        const int place = MovedPlace(c, col, position);
        widths_[size_t(place)] = k.set;
        setColumnHidden(place, k.hidden);
        if (!k.hidden) setColumnWidth(place, k.width);
    }
}

void Grid::Drag()
{
    dragging_ = true;
    setCursor(Qt::DragMoveCursor);
}

bool Grid::handleMouse(QEvent* event, QPoint gridPos)
{
    mousePos_ = gridPos;
    mouseSeen_ = true;
    // The cast holds because mouseFrom passes on nothing but the four mouse event types.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit MouseDown(mouse->button());
        // The right button opens the caller's menus or starts a drag; it never moves the cursor.
        return mouse->button() == Qt::RightButton;
    case QEvent::MouseMove: emit MouseMove(); return false;
    case QEvent::MouseButtonRelease:
        if (!dragging_) return false;
        // Cleared before DragDrop is raised, so a slot finds the drag over and may start another.
        // The release can come from outside the grid, as Qt sends it to the widget where the
        // button was pressed; hence the test on rect().
        dragging_ = false;
        unsetCursor();
        if (rect().contains(gridPos)) emit DragDrop();
        return true;
    case QEvent::MouseButtonDblClick: emit DblClick(); return false;
    default: return false;
    }
}

bool Grid::viewportEvent(QEvent* event)
{
    if (mouseFrom(viewport(), event)) return true;
    return QTableView::viewportEvent(event);
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* titles = horizontalHeader()->viewport();
    if (watched == titles && mouseFrom(titles, event)) return true;
    return QTableView::eventFilter(watched, event);
}

bool Grid::mouseFrom(QWidget* source, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return handleMouse(event, source->mapTo(this, at));
    }
    default: return false;
    }
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    // Raised before the view handles the key, so a directly connected slot still sees the old
    // current row. Keys without text, such as the arrows, raise nothing.
    if (!event->text().isEmpty()) emit KeyPress(event->text().at(0));
    QTableView::keyPressEvent(event);
}

} // namespace qf::grid
