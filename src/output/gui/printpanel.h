// The output's part of the main window: the print progress panel with the document and page
// being printed and the Cancel button, which stays enabled for as long as a print job runs.
#pragma once
#include "core/gui/mainwindowpart.h"
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace qf {

// Every control carries its given name as its objectName; array elements read "Label2_0". The
// widgets belong to the window's client area (Qt deletes them with it); this only holds them.
class PrintPanel : public MainWindowPart {
public:
    // Builds the panel in `client`, above whatever was made there before.
    explicit PrintPanel(QWidget* client);
    PrintPanel(const PrintPanel&) = delete;
    PrintPanel& operator=(const PrintPanel&) = delete;

    // The panel parked out of sight, its Cancel button disabled.
    void ResetState() override;
    // True while a print job runs: its Cancel button is enabled for exactly that long.
    bool JobRuns() const override;

    QFrame* pnlPrint = nullptr;
    std::vector<QLabel*> Label2; // "Printing Document", "Page"
    QLabel* lblPrintDocNum = nullptr;
    QLabel* lblPrintPageNum = nullptr;
    QPushButton* btnCancelPrint = nullptr; // enabled only while a job runs; the output connects it
};

} // namespace qf
