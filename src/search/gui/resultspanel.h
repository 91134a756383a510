// The search's part of the main window: the results panel's grid, its hit count and the buttons
// that act on the documents found, with the grid's columns, pages, header sort and column moves.
#pragma once
#include "core/gui/mainwindowpart.h"
#include "core/session.h"
#include "search/listoutput.h"
#include "search/resultmodel.h"
#include <QStringList>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace qf {

namespace grid {
class Grid;
}

// Every control carries its given name as its objectName. The widgets belong to the window's
// panel (Qt deletes them with it); this only holds them.
class ResultsPanel : public MainWindowPart {
public:
    // Builds the grid and the hit count in `frame` (the grid is named by the frame's title for
    // screen readers) and the buttons on `panel`, in the order Tab walks them.
    ResultsPanel(QWidget* panel, QGroupBox* frame);
    ResultsPanel(const ResultsPanel&) = delete;
    ResultsPanel& operator=(const ResultsPanel&) = delete;

    // On the results panel Display is the default button and the grid takes the focus.
    QPushButton* DefaultButton(int panel) const override;
    QWidget* FocusControl(int panel) const override;

    grid::Grid* grdSearch = nullptr; // one row a document; column 0, hidden, its INDEXID
    QLabel* lblHitCount = nullptr;
    QPushButton* btnDisplay = nullptr;
    QPushButton* btnMoreDocs = nullptr;
    QPushButton* btnPrintList = nullptr;
    QPushButton* btnDeleteDocs = nullptr;
    QPushButton* btnSaveList = nullptr;
    QPushButton* btnAttachDoc = nullptr;
    QPushButton* btnBatchPrint = nullptr;
    QPushButton* btnMigrate = nullptr;
    QPushButton* btnDocSec = nullptr;

    // The columns of a project just opened, with the column map of its fields in field order
    // (SearchState.gGridIndx), no rows, "No Documents Found" and no further page to read.
    void SetupGrid(const ProjectRecord& project);
    // The headers of the project's columns shown in the order of `gridIndx`, all left-aligned.
    void SetHeaders(const ProjectRecord& project, const std::vector<qint16>& gridIndx);
    // A result page in the grid: its rows with their sort keys, which the grid takes over, red
    // rows, the current row and the caption. More Docs follows the page only when it was read to
    // its end (`completed`).
    void ShowPage(ResultModel&& page, bool completed);
    // Every header without its sort marker.
    void RemoveSortMarkers();
    // Sorts the rows by column `col` and the columns to its right, descending after an ascending
    // sort of that column and ascending otherwise, and marks its header.
    void SortByHeader(int col, const ProjectRecord& project);
    // A drag of field column `col`; its drop on the grid moves it to the column under the mouse,
    // with the column map (SearchState.gGridIndx).
    void StartColumnDrag(int col);
    void DropColumn();

    // What the list commands read of the grid: every data row's cells in the shown order, its
    // selection, the column map and the current row.
    ResultList List() const;
    // The current data row's cells in the shown order; nullopt without a current data row.
    std::optional<QStringList> CurrentRowCells() const;
    // Column widths in twips, columns 0 to the last.
    std::vector<qint32> ColumnWidths() const;
    void SetColumnWidths(const std::vector<qint32>& twips);
};

} // namespace qf
