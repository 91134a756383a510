// The "Auto-Load Paths" window: the watched folders of this workstation in a grid with their last
// run and its result, a folder added through the folder dialog, one removed after a question.
#pragma once
#include "core/gui/programdialog.h"

class QCloseEvent;
class QGroupBox;
class QPushButton;

namespace qf {

namespace grid {
class Grid;
}

class frmAutoLoad : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmAutoLoad(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    grid::Grid* grdAuto = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnClose = nullptr;

    // Four left-aligned columns " ", "Path", "Last Run" and "Results"; the first (LOADID) hidden.
    void SetupGrid();
    void btnAdd_Click();
    void btnRemove_Click();
    void btnClose_Click();

protected:
    void reject() override; // Esc: Close
    void closeEvent(QCloseEvent* event) override;
};

// Fills the window's grid with the rows of AUTOLOADDB, the first data row current.
void FillAutoLoadGrid(frmAutoLoad& window);

// Shows the window modally over `owner`.
void ShowAutoLoadPaths(QWidget* owner);

} // namespace qf
