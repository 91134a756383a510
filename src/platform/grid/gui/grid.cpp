// The grid of the result list and the other lists: row 0 kept as the table's header, cell texts,
// widths in twips, current and selected rows, sorting with the selection kept, column moves, the drag.
#include "platform/grid/gui/grid.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace qf::grid {

namespace {

constexpr double kTwipsPerInch = 1440.0;
// A width set in twips is kept beside the pixels it gave, so that reading it back gives the
// twips that were set rather than a value rounded through pixels.
constexpr int kTwipsRole = Qt::UserRole + 1;
constexpr int kPixelsRole = Qt::UserRole + 2;

} // namespace

Grid::Grid(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    QHeaderView* header = horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);  // a title click is the caller's (sorting), not a column selection
    header->setHighlightSections(false);
    header->setMinimumSectionSize(1);
    header->viewport()->installEventFilter(this);
    header->viewport()->setMouseTracking(true);
    viewport()->setMouseTracking(true);
    SetRows(1);
}

void Grid::SetRows(int rows) { setRowCount(std::max(rows, 1) - 1); }

void Grid::SetCols(int cols)
{
    cols = std::max(cols, 0);
    const int before = columnCount();
    setColumnCount(cols);
    alignLeft_.resize(size_t(cols), false);
    // Every column has a title item, so that an untitled column shows no number.
    for (int c = before; c < cols; ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem());
}

QTableWidgetItem* Grid::cell(int row, int col)
{
    if (row == 0)
        return horizontalHeaderItem(col);
    QTableWidgetItem* item = this->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem();
        setItem(row - 1, col, item);
    }
    return item;
}

void Grid::align(QTableWidgetItem* item, int col) const
{
    const bool left = alignLeft_[size_t(col)] || !FigureValue(item->text());
    item->setTextAlignment(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight));
}

void Grid::alignColumn(int col)
{
    if (QTableWidgetItem* title = horizontalHeaderItem(col))
        title->setTextAlignment(Qt::AlignVCenter | (alignLeft_[size_t(col)] ? Qt::AlignLeft : Qt::AlignHCenter));
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item(r, col))
            align(it, col);
}

QString Grid::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return {};
    const QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return it ? it->text() : QString();
}

void Grid::SetTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return;
    QTableWidgetItem* it = cell(row, col);
    it->setText(text);
    if (row > 0)
        align(it, col);
}

QString Grid::TextArray(int index) const
{
    return Cols() > 0 && index >= 0 ? TextMatrix(index / Cols(), index % Cols()) : QString();
}

void Grid::SetTextArray(int index, const QString& text)
{
    if (Cols() > 0 && index >= 0)
        SetTextMatrix(index / Cols(), index % Cols(), text);
}

void Grid::AddItem(const QString& cells)
{
    const int row = Rows();
    SetRows(row + 1);
    const QStringList parts = cells.split(u'\t');
    for (int c = 0; c < std::min(int(parts.size()), Cols()); ++c)
        SetTextMatrix(row, c, parts.at(c));
}

void Grid::RemoveItem(int row)
{
    if (row >= 1 && row < Rows())
        removeRow(row - 1);
}

void Grid::SetFormatString(const QString& layout)
{
    const std::vector<ColumnLayout> columns = ParseHeaderLayout(layout);
    SetCols(int(columns.size()));
    for (int c = 0; c < Cols(); ++c) {
        horizontalHeaderItem(c)->setText(columns[size_t(c)].title);
        alignLeft_[size_t(c)] = columns[size_t(c)].alignLeft;
        alignColumn(c);
    }
}

void Grid::SetCellForeColor(int row1, int col1, int row2, int col2, const QColor& color)
{
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
    for (int r = std::max(row1, 1); r <= std::min(row2, Rows() - 1); ++r)
        for (int c = std::max(col1, 0); c <= std::min(col2, Cols() - 1); ++c)
            cell(r, c)->setForeground(color);
}

QColor Grid::CellForeColor(int row, int col) const
{
    const QTableWidgetItem* it = row >= 1 && row < Rows() && col >= 0 && col < Cols() ? item(row - 1, col) : nullptr;
    const QVariant brush = it ? it->data(Qt::ForegroundRole) : QVariant();
    return brush.isValid() ? brush.value<QBrush>().color() : palette().color(QPalette::Text);
}

int Grid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols() || isColumnHidden(col))
        return 0;
    const int pixels = columnWidth(col);
    const QTableWidgetItem* title = horizontalHeaderItem(col);
    if (title && title->data(kPixelsRole).isValid() && title->data(kPixelsRole).toInt() == pixels)
        return title->data(kTwipsRole).toInt();
    return int(std::lround(pixels * kTwipsPerInch / logicalDpiX()));
}

void Grid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        return;
    const int pixels = int(std::lround(twips * logicalDpiX() / kTwipsPerInch));
    if (pixels <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, pixels);
    QTableWidgetItem* title = horizontalHeaderItem(col);
    title->setData(kTwipsRole, twips);
    title->setData(kPixelsRole, columnWidth(col));
}

void Grid::AutoSize(int firstCol, int lastCol)
{
    if (firstCol > lastCol) std::swap(firstCol, lastCol);
    for (int c = std::max(firstCol, 0); c <= std::min(lastCol, Cols() - 1); ++c)
        if (!isColumnHidden(c))
            resizeColumnToContents(c);
}

int Grid::Row() const { return currentRow() + 1; }

void Grid::SetRow(int row)
{
    if (row < 1 || row >= Rows()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    setCurrentCell(row - 1, std::max(currentColumn(), 0));
}

int Grid::MouseRow() const
{
    if (!mouseSeen_)
        return -1;
    const QHeaderView* header = horizontalHeader();
    if (header->isVisible() && header->geometry().contains(mousePos_))
        return 0;
    const QPoint at = viewport()->mapFrom(this, mousePos_);
    if (!viewport()->rect().contains(at))
        return -1;
    const int row = rowAt(at.y());
    return row < 0 ? -1 : row + 1;
}

int Grid::MouseCol() const
{
    if (!mouseSeen_)
        return -1;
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

void Grid::Sort(SortMode mode)
{
    const int rows = rowCount(), cols = columnCount();
    if (rows == 0 || cols == 0)
        return;
    const auto rowSlots = static_cast<size_t>(rows), colSlots = static_cast<size_t>(cols);
    std::vector<QStringList> texts(rowSlots);
    std::vector<std::vector<QTableWidgetItem*>> items(rowSlots, std::vector<QTableWidgetItem*>(colSlots));
    std::vector<bool> selected(rowSlots);
    const int current = currentRow();
    for (int r = 0; r < rows; ++r) {
        selected[size_t(r)] = selectionModel()->rowIntersectsSelection(r, QModelIndex());
        for (int c = 0; c < cols; ++c) {
            QTableWidgetItem* it = takeItem(r, c);
            items[size_t(r)][size_t(c)] = it;
            texts[size_t(r)].append(it ? it->text() : QString());
        }
    }
    const std::vector<int> order = SortedRowOrder(texts, std::max(sortFirst_, 0), std::min(sortLast_, cols - 1), mode);
    // The rows move with their selection and the current row with its document.
    clearSelection();
    for (int r = 0; r < rows; ++r) {
        const int from = order[size_t(r)];
        for (int c = 0; c < cols; ++c)
            setItem(r, c, items[size_t(from)][size_t(c)]);
        if (selected[size_t(from)])
            selectionModel()->select(model()->index(r, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (from == current)
            selectionModel()->setCurrentIndex(model()->index(r, std::max(currentColumn(), 0)),
                                              QItemSelectionModel::NoUpdate);
    }
}

void Grid::SetRedraw(bool on)
{
    redraw_ = on;
    setUpdatesEnabled(on);
}

void Grid::MoveColumn(int col, int position)
{
    const int cols = Cols();
    if (col < 0 || col >= cols || position < 0 || position >= cols || col == position)
        return;
    const int lo = std::min(col, position), hi = std::max(col, position);
    auto shift = [&](auto& range) {  // the moved column to its new place, the others one step over
        if (col < position)
            std::rotate(range.begin(), range.begin() + 1, range.end());
        else
            std::rotate(range.begin(), range.end() - 1, range.end());
    };
    struct Column {
        QTableWidgetItem* title;
        std::vector<QTableWidgetItem*> cells;
        int width;
        bool hidden;
        bool alignLeft;
    };
    std::vector<Column> moving;
    for (int c = lo; c <= hi; ++c) {
        Column k{takeHorizontalHeaderItem(c), {}, columnWidth(c), isColumnHidden(c), alignLeft_[size_t(c)]};
        for (int r = 0; r < rowCount(); ++r)
            k.cells.push_back(takeItem(r, c));
        moving.push_back(std::move(k));
    }
    shift(moving);
    for (int c = lo; c <= hi; ++c) {
        Column& k = moving[size_t(c - lo)];
        setHorizontalHeaderItem(c, k.title);
        for (int r = 0; r < rowCount(); ++r)
            setItem(r, c, k.cells[size_t(r)]);
        setColumnHidden(c, k.hidden);
        if (!k.hidden)
            setColumnWidth(c, k.width);
        alignLeft_[size_t(c)] = k.alignLeft;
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
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit MouseDown(mouse->button());
        // The right button opens the caller's menus or starts a drag; it never moves the cursor.
        return mouse->button() == Qt::RightButton;
    case QEvent::MouseMove:
        emit MouseMove();
        return false;
    case QEvent::MouseButtonRelease:
        if (!dragging_)
            return false;
        dragging_ = false;
        unsetCursor();
        if (rect().contains(gridPos))
            emit DragDrop();
        return true;
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        return false;
    default:
        return false;
    }
}

bool Grid::viewportEvent(QEvent* event)
{
    if (mouseFrom(viewport(), event)) return true;
    return QTableWidget::viewportEvent(event);
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* titles = horizontalHeader()->viewport();
    if (watched == titles && mouseFrom(titles, event)) return true;
    return QTableWidget::eventFilter(watched, event);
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
    default:
        return false;
    }
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0));
    QTableWidget::keyPressEvent(event);
}

} // namespace qf::grid
