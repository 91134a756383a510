// The search's part of the main window: the results panel's grid, its hit count and the buttons
// that act on the documents found, which the window places and enables by the rights.
#pragma once

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace qf {

namespace grid { class Grid; }

// Every control carries its given name as its objectName. The widgets belong to the window's
// panel (Qt deletes them with it); this only holds them.
class ResultsPanel {
public:
    // Builds the grid and the hit count in `frame` (the grid is named by the frame's title for
    // screen readers) and the buttons on `panel`, in the order Tab walks them.
    ResultsPanel(QWidget* panel, QGroupBox* frame);
    ResultsPanel(const ResultsPanel&) = delete;
    ResultsPanel& operator=(const ResultsPanel&) = delete;

    grid::Grid* grdSearch = nullptr;  // one row a document; column 0, hidden, its INDEXID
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
};

} // namespace qf
