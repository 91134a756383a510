// The grid: title row and cells, rows added one by one and in batches, alignment, colours, widths
// in twips, current and selected rows, sorting by text and hidden keys, column moves, mouse, keys, drag.
#include "platform/grid/gui/grid.h"
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using qf::grid::Grid;
using qf::grid::SortKey;
using qf::grid::SortMode;

// Drives a shown grid widget through its own calls and through simulated mouse and key events,
// then checks cells, selection, model signals and drawn pixels. The fixture's tests start from
// three data rows, and the test of replaced pages builds two grids of its own to compare. Grid
// calls count the title as row 0, while the Qt model and view count data rows from 0, so a row
// number is shifted by one whenever a test goes to the model or the view directly. A row is joined
// into one string with '|' so that a single comparison covers the content and order of its cells.
QString RowText(const Grid& g, int row)
{
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c) cells << g.TextMatrix(row, c);
    return cells.join(u'|');
}

// Each test gets a new window and grid, so sorts, moves and batches do not carry over. The grid
// covers 500 by 250 of a 700 by 400 window, which leaves room beside it for releasing a drag
// outside.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(700, 400);
        grid = new Grid(&window);
        grid->setGeometry(0, 0, 500, 250);
        // Sets up four columns: '|' divides them and a leading '<' marks left alignment without
        // becoming part of the title. Amount has no mark. The columns have to exist before the
        // rows are added, because cells beyond the last column are dropped.
        grid->SetFormatString(QStringLiteral("< |<Name|Amount|<Data Group"));
        grid->AddItem(QStringLiteral("1\tsmith\t10\tDG1"));
        grid->AddItem(QStringLiteral("2\tJones\t9\tDG2"));
        grid->AddItem(QStringLiteral("3\tadams\t100\tDG1"));
        window.show();
        // Mouse positions and grabs depend on a laid out, visible window. A fatal failure here
        // makes GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The centre of a cell (row 0: its title) in window coordinates.
    QPoint at(int row, int col) const
    {
        const int x = grid->columnViewportPosition(col) + grid->columnWidth(col) / 2;
        // The titles are drawn by the header, a separate widget with its own viewport, so their
        // points are mapped from there. For the cells, grid row 2 is view row 1.
        if (row == 0)
            return grid->horizontalHeader()->viewport()->mapTo(&window, QPoint(x, grid->horizontalHeader()->height() / 2));
        return grid->viewport()->mapTo(&window, QPoint(x, grid->rowViewportPosition(row - 1) + grid->rowHeight(row - 1) / 2));
    }
    // Events sent to the QWindow pass through Qt's own choice of the receiving widget, so the
    // header or the viewport gets them as it would from a user. The handle exists only after the
    // window has been shown.
    QWindow* win() { return window.windowHandle(); }
    QWidget window;
    // Owned by window, its parent, so tests must not delete it.
    Grid* grid = nullptr;
};

TEST_F(GridTest, RowZeroIsTheTitleRowAndCellsAreReadByRowColumnOrIndex)
{
    EXPECT_EQ(grid->Cols(), 4);
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(RowText(*grid, 0), " |Name|Amount|Data Group");
    EXPECT_EQ(RowText(*grid, 2), "2|Jones|9|DG2");
    // The index runs through the rows with the title row counted: row 2 of a four-column grid
    // starts at 8, so column 1 is index 9.
    EXPECT_EQ(grid->TextArray(2 * 4 + 1), "Jones");
    grid->SetTextArray(3 * 4 + 2, QStringLiteral("99"));
    EXPECT_EQ(grid->TextMatrix(3, 2), "99");
    grid->SetTextMatrix(0, 2, QStringLiteral("Amount <A>"));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "Amount <A>") << "row 0 is the shown title";

    EXPECT_EQ(grid->TextMatrix(4, 0), QString()) << "outside the grid";
    EXPECT_EQ(grid->TextMatrix(1, 4), QString());
    grid->SetTextMatrix(9, 9, QStringLiteral("x")); // ignored
    EXPECT_EQ(grid->Rows(), 4);

    // A row with too few cells is filled up with empty ones, and one with too many loses the rest.
    // Both end up with four.
    grid->AddItem(QStringLiteral("4\tshort"));
    grid->AddItem(QStringLiteral("5\ta\t1\tDG3\textra"));
    EXPECT_EQ(RowText(*grid, 4), "4|short||");
    EXPECT_EQ(RowText(*grid, 5), "5|a|1|DG3") << "cells beyond the last column are dropped";
    // Removing Jones moves adams from row 3 to row 2, together with the 99 written through index
    // 14.
    grid->RemoveItem(2);
    EXPECT_EQ(RowText(*grid, 2), "3|adams|99|DG1");
    grid->RemoveItem(0); // the title row cannot be removed
    EXPECT_EQ(grid->Rows(), 5);

    // The count includes the title row, so 1 leaves no data rows, and asking for 0 still leaves 1.
    grid->SetRows(1);
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(RowText(*grid, 0), " |Name|Amount <A>|Data Group") << "the titles stay";
    grid->SetRows(0);
    EXPECT_EQ(grid->Rows(), 1);
}

TEST_F(GridTest, LeftMarkedColumnsAlignLeftAndOthersPutFiguresRight)
{
    // Reads what the view would draw from the model's alignment role. The mask drops the vertical
    // bits, which would otherwise make the comparison fail.
    auto alignment = [&](int row, int col) {
        const QVariant shown = grid->model()->index(row - 1, col).data(Qt::TextAlignmentRole);
        return Qt::Alignment(shown.toInt()) & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(1, 0), Qt::AlignLeft) << "a figure in a '<' column";
    EXPECT_EQ(alignment(1, 2), Qt::AlignRight) << "a figure in a column without '<'";
    // The alignment follows the present text: the same cell goes from right to left when "10"
    // becomes "n/a".
    grid->SetTextMatrix(1, 2, QStringLiteral("n/a"));
    EXPECT_EQ(alignment(1, 2), Qt::AlignLeft) << "text in a column without '<'";
    // Column 0 loses its mark and column 2 gains one. Row 2 is read because its Amount is still a
    // figure; the "n/a" in row 1 would be left aligned under either layout.
    grid->SetFormatString(QStringLiteral("|<Name|<Amount|Data Group"));
    EXPECT_EQ(alignment(2, 2), Qt::AlignLeft) << "a new layout realigns the rows already there";
    EXPECT_EQ(alignment(2, 0), Qt::AlignRight);
}

TEST_F(GridTest, ColoursAndWidthsInTwips)
{
    // The arguments are row, column, row, column, with both ends included.
    grid->SetCellForeColor(2, 0, 2, grid->Cols() - 1, Qt::red);
    for (int c = 0; c < grid->Cols(); ++c) EXPECT_EQ(grid->CellForeColor(2, c), QColor(Qt::red)) << c;
    EXPECT_NE(grid->CellForeColor(1, 0), QColor(Qt::red));
    grid->SetCellForeColor(0, 0, 0, grid->Cols() - 1, Qt::green);
    // The range runs from row 1 up to row 0, so its ends have to be put in order and its title
    // part must not be taken for a data row.
    grid->SetCellForeColor(1, 1, 0, 1, Qt::blue);
    EXPECT_NE(grid->CellForeColor(1, 0), QColor(Qt::green)) << "row 0 is the title row, not data row 1";
    EXPECT_EQ(grid->CellForeColor(1, 1), QColor(Qt::blue)) << "a range given bottom up";

    // A twip is 1/1440 inch. At 96 dpi 2000 twips are 133.3 pixels, and 133 whole pixels would
    // read back as 1995, so the width set has to be remembered rather than worked out from the
    // column.
    const double pixelsPerTwip = grid->logicalDpiX() / 1440.0;
    for (int twips : {2000, 360, 1995, 100}) {
        grid->SetColWidth(1, twips);
        EXPECT_EQ(grid->ColWidth(1), twips) << "read back as set";
        EXPECT_NEAR(grid->columnWidth(1), twips * pixelsPerTwip, 1.0) << twips;
    }
    // A width changed through the view replaces the remembered twips: at 96 dpi 150 pixels read as
    // 2250. The tolerance is one pixel's worth, 15 twips there.
    grid->setColumnWidth(1, 150); // the user drags the column's edge
    EXPECT_NEAR(grid->ColWidth(1), 150 / pixelsPerTwip, 1.0 / pixelsPerTwip);
    grid->SetColWidth(0, 0);
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->ColWidth(0), 0);
    grid->SetColWidth(0, 500);
    EXPECT_FALSE(grid->isColumnHidden(0));

    grid->SetTextMatrix(1, 3, QStringLiteral("A MUCH LONGER DATA GROUP NAME THAN BEFORE"));
    // Made far too narrow first, 20 pixels at 96 dpi, so the check passes only if AutoSize widens
    // the column.
    grid->SetColWidth(3, 300);
    grid->AutoSize(1, 3);
    EXPECT_GE(grid->columnWidth(3), grid->fontMetrics().horizontalAdvance(grid->TextMatrix(1, 3)));
}

TEST_F(GridTest, CurrentAndSelectedRows)
{
    grid->SetRow(2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(grid->IsSelected(2));
    // Model row 2 is grid row 3. Select without a clearing flag adds to the selection, so the row
    // chosen by SetRow stays selected.
    grid->selectionModel()->select(grid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(grid->IsSelected(2));
    EXPECT_TRUE(grid->IsSelected(3)) << "several rows at once";
    EXPECT_FALSE(grid->IsSelected(1));
    EXPECT_FALSE(grid->IsSelected(0)) << "the title row is never selected";
    // Row 0 doubles as the value for no current data row.
    grid->SetRow(0);
    EXPECT_EQ(grid->Row(), 0);
    grid->SetRow(7);
    EXPECT_EQ(grid->Row(), 0) << "no such row";
}

TEST_F(GridTest, SortingOrdersTheDataRowsAndTheirSelectionGoesWithThem)
{
    grid->SetCellForeColor(3, 0, 3, 3, Qt::red); // adams
    grid->SetRow(1);                             // smith current and selected
    // The amounts 10, 9 and 100 tell the modes apart: by value they run 9, 10, 100, as text 10,
    // 100, 9. Smith therefore goes from row 1 to row 2, and the current row and selection have to
    // follow.
    grid->SetSortColumns(2, 3);
    grid->Sort(SortMode::NumericAscending);
    EXPECT_EQ(RowText(*grid, 0), " |Name|Amount|Data Group");
    EXPECT_EQ(RowText(*grid, 1), "2|Jones|9|DG2");
    EXPECT_EQ(RowText(*grid, 2), "1|smith|10|DG1");
    EXPECT_EQ(RowText(*grid, 3), "3|adams|100|DG1");
    EXPECT_EQ(grid->CellForeColor(3, 1), QColor(Qt::red)) << "the colour went with the row";
    EXPECT_EQ(grid->Row(), 2) << "smith is still current";
    EXPECT_TRUE(grid->IsSelected(2));
    EXPECT_FALSE(grid->IsSelected(1));

    grid->SetSortColumns(1, 3);
    grid->Sort(SortMode::TextNoCaseDescending);
    EXPECT_EQ(grid->TextMatrix(1, 1) + grid->TextMatrix(2, 1) + grid->TextMatrix(3, 1), "smithJonesadams");
    // Capitals come before small letters here, so Jones precedes adams. Without regard to case
    // adams would be first.
    grid->Sort(SortMode::GenericAscending);
    EXPECT_EQ(grid->TextMatrix(1, 1) + grid->TextMatrix(2, 1) + grid->TextMatrix(3, 1), "Jonesadamssmith")
        << "generic text keeps letter case";
}

TEST_F(GridTest, MovingAColumnTakesItsCellsTitleWidthAndColours)
{
    grid->SetColWidth(1, 3000);
    grid->SetCellForeColor(1, 1, 1, 1, Qt::blue);
    // The column ends up at position 3, and the two columns it passes each shift one place to the
    // left.
    grid->MoveColumn(1, 3);
    EXPECT_EQ(RowText(*grid, 0), " |Amount|Data Group|Name");
    EXPECT_EQ(RowText(*grid, 1), "1|10|DG1|smith");
    EXPECT_EQ(grid->ColWidth(3), 3000);
    EXPECT_EQ(grid->CellForeColor(1, 3), QColor(Qt::blue));
    grid->MoveColumn(3, 1);
    EXPECT_EQ(RowText(*grid, 0), " |Name|Amount|Data Group") << "and back";
    EXPECT_EQ(grid->ColWidth(1), 3000);
    grid->MoveColumn(1, 9); // no such position
    EXPECT_EQ(RowText(*grid, 0), " |Name|Amount|Data Group");
}

TEST_F(GridTest, HiddenKeysSortInPlaceOfTheShownTextAndStayWithTheirCells)
{
    // Column 1 shows the texts, with the keys where a key is given; each row's id is in column 0.
    struct Cell {
        const char* text;
        // An empty key means the cell has none and sorts by its shown text.
        SortKey key;
    };
    struct Case {
        const char* what;
        SortMode mode;
        std::vector<Cell> cells;
        // Joined with '|', so a leading '|' stands for an empty text in first place.
        const char* order; // the shown texts, sorted
    };
    // The keyed texts would sort differently by themselves: "31/12/1998" would come last as text
    // but has the lowest dated key, 36160, and "10 pages" would come before "9 pages". The empty
    // cell without a key comes before the keyed ones in the ascending case.
    const Case cases[] = {
        {"day-first dates by their day numbers",
         SortMode::NumericAscending,
         {{"02/03/1999", 36221.0}, {"31/12/1998", 36160.0}, {"", {}}, {"15/01/1999", 36175.0}},
         "|31/12/1998|15/01/1999|02/03/1999"},
        {"month names by day, latest first",
         SortMode::NumericDescending,
         {{"Jan 1999", 36175.0}, {"Mar 1999", 36221.0}, {"Dec 1998", 36160.0}},
         "Mar 1999|Jan 1999|Dec 1998"},
        {"numbers by value",
         SortMode::GenericAscending,
         {{"10 pages", 10.0}, {"100 pages", 100.0}, {"9 pages", 9.0}},
         "9 pages|10 pages|100 pages"},
        {"text without keys as before", SortMode::TextNoCaseAscending, {{"ABD", {}}, {"abc", {}}, {"Abb", {}}}, "Abb|abc|ABD"},
    };
    for (const Case& c : cases) {
        grid->SetRows(1);
        for (size_t i = 0; i < c.cells.size(); ++i) {
            // Column 0 holds the index into the case's cells, which tells after the sort which
            // given row a shown row was.
            grid->AddItem(QString::number(i) + u'\t' + QString::fromLatin1(c.cells[i].text));
            // The key has to follow the text, since writing a text drops the cell's key. The row
            // just added is the last one, Rows() - 1.
            grid->SetCellSortKey(grid->Rows() - 1, 1, c.cells[i].key);
        }
        grid->SetCellForeColor(1, 0, 1, 1, Qt::red); // the first row given
        grid->SetSortColumns(1, 1);
        grid->Sort(c.mode);
        QStringList shown;
        for (int r = 1; r < grid->Rows(); ++r) {
            shown << grid->TextMatrix(r, 1);
            const size_t given = size_t(grid->TextMatrix(r, 0).toInt());
            EXPECT_EQ(grid->CellSortKey(r, 1), c.cells[given].key) << c.what << ": the key went with its row";
            // Compares in both directions, so a colour left behind and a colour spread to another
            // row both fail.
            EXPECT_EQ(grid->CellForeColor(r, 1) == QColor(Qt::red), given == 0) << c.what << ": so did the colour";
        }
        EXPECT_EQ(shown.join(u'|'), c.order) << c.what;
    }

    EXPECT_EQ(grid->CellSortKey(0, 1), SortKey()) << "the title row has no keys";
    // Has no effect: the title row takes no key, and the read that follows still finds none.
    grid->SetCellSortKey(0, 1, 5.0);
    EXPECT_EQ(grid->CellSortKey(0, 1), SortKey());
    grid->SetCellSortKey(1, 1, 5.0);
    grid->SetTextMatrix(1, 1, QStringLiteral("changed"));
    EXPECT_EQ(grid->CellSortKey(1, 1), SortKey()) << "a new text drops the old text's key";
}

TEST_F(GridTest, AMovedColumnTakesItsKeysAndTheCurrentRowStays)
{
    grid->SetCellSortKey(1, 1, 3.0); // smith
    grid->SetCellSortKey(2, 1, 1.0); // Jones
    grid->SetCellSortKey(3, 1, 2.0); // adams
    // Jones is made current before the move, so the same row can be followed through the move and
    // then the sort.
    grid->SetRow(2);
    grid->MoveColumn(1, 3);
    EXPECT_EQ(RowText(*grid, 0), " |Amount|Data Group|Name");
    EXPECT_EQ(grid->CellSortKey(1, 3), SortKey(3.0));
    EXPECT_EQ(grid->CellSortKey(1, 1), SortKey()) << "the column moved in carries no keys";
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(grid->IsSelected(2));
    // Sort columns are positions at the time of the sort, so the moved Name column is now 3. Its
    // keys 1, 2, 3 give Jones, adams, smith.
    grid->SetSortColumns(3, 3);
    grid->Sort(SortMode::NumericAscending);
    EXPECT_EQ(grid->TextMatrix(1, 3) + grid->TextMatrix(2, 3) + grid->TextMatrix(3, 3), "Jonesadamssmith");
    // Looks up the name through the current row instead of a fixed number, because Jones goes from
    // row 2 to row 1.
    EXPECT_EQ(grid->TextMatrix(grid->Row(), 3), "Jones") << "the current row followed the sort";
}

TEST_F(GridTest, RowsAppendedInABatchEqualRowsAddedOneByOneAndAreShownOnce)
{
    // Covers a figure with separators, empty cells, a row too short, one too long and a figure in
    // brackets, since padding, cutting and alignment must match in both ways of adding.
    const QStringList lines = {
        "4\tsmith, j\t1,200.00\tDG1", "5\t\t\t", "6\tshort", "7\tlong\t8\tDG2\tdropped", "8\tadams\t(3)\tDG3",
    };
    // The reference grid, with the same layout but filled by AddItem. It needs no window because
    // only its contents are compared.
    Grid oneByOne;
    oneByOne.SetFormatString(QStringLiteral("< |<Name|Amount|<Data Group"));
    for (const QString& line : lines) oneByOne.AddItem(line);

    grid->SetRows(1);
    grid->SetRow(0);
    // Set up after the old rows are cleared, so it records the insertions of the batches alone.
    QSignalSpy inserted(grid->model(), &QAbstractItemModel::rowsInserted);
    grid->BeginRows(int(lines.size()));
    // The keys go by column: none for the first two, and the row's id for Amount. The line
    // starting with 6 becomes row 3, so its key is 6.0.
    for (const QString& line : lines) grid->AppendRow(line.split(u'\t'), {{}, {}, line.section(u'\t', 0, 0).toDouble()});
    EXPECT_EQ(grid->Rows(), 6) << "counted before the batch ends";
    EXPECT_EQ(grid->TextMatrix(5, 1), "adams");
    EXPECT_EQ(inserted.size(), 0) << "the view is not told of each row";
    grid->EndRows();
    ASSERT_EQ(inserted.size(), 1);
    // The signal carries parent, first and last row. Five rows in one batch are model rows 0 to 4.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 4);
    EXPECT_EQ(grid->model()->rowCount(), 5);

    ASSERT_EQ(grid->Rows(), oneByOne.Rows());
    for (int r = 0; r < grid->Rows(); ++r) {
        EXPECT_EQ(RowText(*grid, r), RowText(oneByOne, r));
        for (int c = 0; c < grid->Cols(); ++c)
            EXPECT_EQ(grid->model()->index(r - 1, c).data(Qt::TextAlignmentRole),
                      oneByOne.model()->index(r - 1, c).data(Qt::TextAlignmentRole))
                << r << ", " << c;
    }
    EXPECT_EQ(grid->CellSortKey(3, 2), SortKey(6.0)) << "the keys given";
    EXPECT_EQ(grid->CellSortKey(3, 1), SortKey());

    // Another change of the rows within a batch shows the rows appended before it first.
    grid->BeginRows();
    grid->AppendRow({QStringLiteral("9")});
    // Row 6 can become current only once the model has it, so this call shows the waiting row and
    // the batch goes on.
    grid->SetRow(6);
    EXPECT_EQ(grid->Row(), 6);
    EXPECT_EQ(grid->model()->rowCount(), 6);
    grid->AppendRow({QStringLiteral("10")});
    grid->EndRows();
    EXPECT_EQ(grid->model()->rowCount(), 7);
    // One insertion for the first batch, one brought about by SetRow and one by EndRows.
    EXPECT_EQ(inserted.size(), 3);
    grid->AppendRow({QStringLiteral("11")});
    EXPECT_EQ(grid->model()->rowCount(), 8) << "outside a batch a row is shown at once";
}

// A grid that had rows, one selected, another current, scrolled down, given a new page of `rows`
// rows: by BeginNewRows, or by SetRows(1) and BeginRows; each inside SetRedraw(false) and (true).
void FillPage(Grid& g, int rows, const QString& tag)
{
    // Inside a batch these rows wait for EndRows. Called outside one, as for the old page, each
    // row is shown at once.
    for (int i = 0; i < rows; ++i) g.AppendRow({QString::number(i), tag + QString::number(i), QString::number(i * 7)});
}

TEST(GridNewRows, NewRowsTakeThePlacesOfTheRowsThereWereAsIfTheyHadGone)
{
    QWidget window;
    window.resize(700, 300);
    // Two grids of equal size side by side, so that their scroll ranges and images can be compared
    // directly.
    Grid replaced(&window), refilled(&window);
    for (Grid* g : {&replaced, &refilled}) {
        g->SetFormatString(QStringLiteral("<Id|<Name|Amount"));
        g->setGeometry(g == &replaced ? 0 : 340, 0, 330, 200);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Against an old page of 40 rows these are an equally long page, a shorter one, a longer one
    // and an empty one.
    for (const int rows : {40, 12, 70, 0}) {
        for (Grid* g : {&replaced, &refilled}) {
            g->SetRows(1);
            FillPage(*g, 40, QStringLiteral("old "));
            // The view's own call counts from 0, so this is grid row 4, while SetRow below means
            // grid row 5.
            g->selectRow(3);
            g->SetRow(5);
            // Both bars go to their far ends, so a position wrongly kept from the old page would
            // show in the values compared later.
            g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
            g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
            QApplication::processEvents();
        }
        // Created after the old page is in place, so each round counts just the signals of the
        // replacement.
        QSignalSpy removed(replaced.model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(replaced.model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(replaced.model(), &QAbstractItemModel::dataChanged);
        replaced.SetRedraw(false);
        replaced.BeginNewRows(rows);
        FillPage(replaced, rows, QStringLiteral("new "));
        replaced.EndRows();
        replaced.SetRedraw(true);
        refilled.SetRows(1);
        refilled.SetRedraw(false);
        refilled.BeginRows(rows);
        FillPage(refilled, rows, QStringLiteral("new "));
        refilled.EndRows();
        refilled.SetRedraw(true);
        // Layout work that Qt has put off must be done before scroll bars and images are compared.
        QApplication::processEvents();

        ASSERT_EQ(replaced.Rows(), rows + 1) << rows;
        EXPECT_EQ(replaced.model()->rowCount(), rows) << rows;
        for (int r = 0; r < replaced.Rows(); ++r) EXPECT_EQ(RowText(replaced, r), RowText(refilled, r)) << rows << ": row " << r;
        EXPECT_EQ(replaced.Row(), 0) << rows << ": no row is current";
        for (int r = 1; r < replaced.Rows(); ++r) EXPECT_FALSE(replaced.IsSelected(r)) << rows << ": row " << r;
        EXPECT_EQ(replaced.verticalScrollBar()->value(), refilled.verticalScrollBar()->value()) << rows;
        EXPECT_EQ(replaced.verticalScrollBar()->maximum(), refilled.verticalScrollBar()->maximum()) << rows;
        EXPECT_EQ(replaced.horizontalScrollBar()->value(), refilled.horizontalScrollBar()->value()) << rows;
        EXPECT_EQ(replaced.grab().toImage(), refilled.grab().toImage()) << rows << ": drawn alike";
        // A page as long as the one before changes the cells only: the view's rows stay. The view
        // is told that the cells of the rows it kept changed, so that whatever shows them is drawn again.
        EXPECT_EQ(removed.size() + inserted.size(), rows == 40 ? 0 : 1) << rows;
        // The rows both pages have. With 12 new rows, 12 are kept and 28 go in one removal; with
        // 70, 40 are kept and 30 come in one insertion; with 0, none is kept and no cell change is
        // reported.
        const int kept = std::min(rows, 40);
        ASSERT_EQ(changed.size(), kept > 0 ? 1 : 0) << rows;
        if (kept > 0) {
            EXPECT_EQ(changed.at(0).at(0).toModelIndex(), replaced.model()->index(0, 0)) << rows;
            // The last cell changed, in the third and last column: for 12 rows it is model row 11.
            EXPECT_EQ(changed.at(0).at(1).toModelIndex(), replaced.model()->index(kept - 1, 2)) << rows;
        }
    }
}

TEST_F(GridTest, ALargePageSortsWithItsSelectionAndColours)
{
    // Amounts in descending order of their ids, so that sorting by amount reverses the rows.
    constexpr int kRows = 3000;
    grid->SetRows(1);
    grid->BeginRows(kRows);
    for (int i = 0; i < kRows; ++i)
        grid->AppendRow({QString::number(i), QStringLiteral("n"), QString::number(kRows - i), QStringLiteral("DG")});
    grid->EndRows();
    // These rows hold ids 0, 1 and 1499. After the sort row r holds id 3000 - r, so they must be
    // found selected at rows 3000, 2999 and 1501.
    for (int row : {1, 2, 1500})
        grid->selectionModel()->select(grid->model()->index(row - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->SetCellForeColor(2, 0, 2, 3, Qt::red);
    grid->SetSortColumns(2, 3);
    grid->Sort(SortMode::NumericAscending);
    // Stops at the first wrong row, since the selection and colour checks below rely on the exact
    // reversal.
    for (int r = 1; r < grid->Rows(); ++r) ASSERT_EQ(grid->TextMatrix(r, 0), QString::number(kRows - r)) << r;
    for (int r = 1; r < grid->Rows(); ++r) EXPECT_EQ(grid->IsSelected(r), r == kRows || r == kRows - 1 || r == kRows - 1499) << r;
    EXPECT_EQ(grid->CellForeColor(kRows - 1, 3), QColor(Qt::red)) << "id 1, the second row before";
    EXPECT_NE(grid->CellForeColor(2, 3), QColor(Qt::red));
}

// Qt's message handler is a plain function that cannot capture anything, so the texts are kept in
// a global. The test clears it before use.
QStringList gMessages;
void KeepMessage(QtMsgType, const QMessageLogContext&, const QString& text) { gMessages << text; }

TEST_F(GridTest, AScreenReaderReachesEveryCellFilledEmptyOrWhileRowsAreAppended)
{
    // This setting holds for the whole process. The test checks with EXPECT alone, so a failed
    // check still reaches the line at the end that turns it off.
    QAccessible::setActive(true);
    // Every child the grid's accessible table counts, as a screen reader walks them.
    gMessages.clear();
    // Returns how many children come back null. The message handler is in place just for the walk
    // and the previous one is put back, so other output is not collected.
    const auto walk = [&] {
        const QtMessageHandler before = qInstallMessageHandler(KeepMessage);
        // Qt keeps and owns this interface, so it is not deleted here.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        int missing = 0;
        for (int i = 0; i < table->childCount(); ++i) missing += table->child(i) ? 0 : 1;
        qInstallMessageHandler(before);
        return missing;
    };
    EXPECT_EQ(walk(), 0) << "filled";
    // Between AppendRow and EndRows the grid holds a row the view has not been told of, so the
    // number of children and the children handed out must still agree.
    grid->BeginRows(2);
    grid->AppendRow({QStringLiteral("4"), QStringLiteral("new")});
    EXPECT_EQ(walk(), 0) << "a row appended, not yet shown";
    grid->EndRows();
    EXPECT_EQ(walk(), 0) << "the batch shown";
    grid->SetRows(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(walk(), 0) << "empty";
    EXPECT_TRUE(gMessages.isEmpty()) << "no warning on the way: " << gMessages.join(u'\n').toStdString();
    QAccessible::setActive(false);
}

TEST_F(GridTest, MouseAndKeysAreToldWithWhereTheyHappened)
{
    QSignalSpy downs(grid, &Grid::MouseDown);
    QSignalSpy doubles(grid, &Grid::DblClick);
    QSignalSpy keys(grid, &Grid::KeyPress);

    QTest::mouseClick(win(), Qt::LeftButton, {}, at(0, 2));
    EXPECT_EQ(grid->MouseRow(), 0);
    EXPECT_EQ(grid->MouseCol(), 2);
    QTest::mouseClick(win(), Qt::LeftButton, {}, at(2, 1));
    EXPECT_EQ(grid->MouseRow(), 2);
    EXPECT_EQ(grid->MouseCol(), 1);
    EXPECT_EQ(grid->Row(), 2) << "a left click makes the row current";
    // Five pixels above the viewport's lower edge, below the three rows. There MouseRow gives -1,
    // which keeps empty space apart from the title's 0.
    const QPoint below = grid->viewport()->mapTo(&window, QPoint(20, grid->viewport()->height() - 5));
    QTest::mouseClick(win(), Qt::LeftButton, {}, below);
    EXPECT_EQ(grid->MouseRow(), -1) << "no row there";

    // With no row current, a right click that moved the cursor would show.
    grid->SetRow(0);
    QTest::mouseClick(win(), Qt::RightButton, {}, at(3, 1));
    EXPECT_EQ(grid->MouseRow(), 3);
    EXPECT_EQ(grid->Row(), 0) << "the right button moves no cursor";
    // Three left clicks and the right one: the title and the empty space report presses as well.
    ASSERT_GE(downs.size(), 4);
    EXPECT_EQ(downs.last().at(0).value<Qt::MouseButton>(), Qt::RightButton);

    QTest::mouseDClick(win(), Qt::LeftButton, {}, at(1, 1));
    EXPECT_EQ(doubles.size(), 1);

    // Starts on smith, so a search set off by 'j' would move to Jones in row 2.
    grid->SetRow(1);
    grid->setFocus();
    QTest::keyClicks(grid, QStringLiteral("I+ j"));
    ASSERT_EQ(keys.size(), 4);
    EXPECT_EQ(keys.at(0).at(0).value<QChar>(), QChar(u'I'));
    EXPECT_EQ(keys.at(1).at(0).value<QChar>(), QChar(u'+'));
    EXPECT_EQ(keys.at(2).at(0).value<QChar>(), QChar(u' '));
    EXPECT_EQ(grid->Row(), 1) << "typing does not look for rows (no jump to Jones on 'j')";
}

TEST_F(GridTest, ADragEndsInADropOnlyOverTheGrid)
{
    // As the result grid does: a right press on a title starts the drag.
    QObject::connect(grid, &Grid::MouseDown, grid, [this](Qt::MouseButton b) {
        // The handler reads the mouse place, so the grid must record it before it sends MouseDown.
        // The test also accepts -1, the empty space below the rows.
        if (b == Qt::RightButton && grid->MouseRow() <= 0) {
            // The tag keeps the source column, because by the time of the drop MouseCol gives the
            // target: here the tag stays 1 while MouseCol becomes 3.
            grid->SetTag(QString::number(grid->MouseCol()));
            grid->Drag();
        }
    });
    QSignalSpy drops(grid, &Grid::DragDrop);

    QTest::mousePress(win(), Qt::RightButton, {}, at(0, 1));
    EXPECT_TRUE(grid->Dragging());
    QTest::mouseMove(win(), at(0, 3));
    QTest::mouseRelease(win(), Qt::RightButton, {}, at(0, 3));
    ASSERT_EQ(drops.size(), 1);
    EXPECT_FALSE(grid->Dragging());
    EXPECT_EQ(grid->Tag(), "1");
    EXPECT_EQ(grid->MouseCol(), 3) << "the drop place";
    EXPECT_EQ(grid->MouseRow(), 0);

    QTest::mousePress(win(), Qt::RightButton, {}, at(0, 2));
    EXPECT_TRUE(grid->Dragging());
    // The point is inside the 700 by 400 window but outside the grid. The drag has to end there
    // too, or the next release over the grid would count as a drop.
    QTest::mouseRelease(win(), Qt::RightButton, {}, QPoint(650, 350)); // beside the grid
    EXPECT_EQ(drops.size(), 1) << "released elsewhere: no drop";
    EXPECT_FALSE(grid->Dragging());

    QTest::mouseClick(win(), Qt::LeftButton, {}, at(0, 3));
    EXPECT_EQ(drops.size(), 1) << "a release without a drag drops nothing";
}

} // namespace
