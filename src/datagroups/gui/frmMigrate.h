// The "Migrate Information" window: the tagged documents of each project of this workstation, with
// Reset, Delete and Migrate into the target window, the grid sorted by the column pressed.
#pragma once
#include "core/gui/programdialog.h"

class QCloseEvent;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace qf {

namespace grid {
class Grid;
}

class frmMigrate : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmMigrate(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QComboBox* cmbProject = nullptr; // the project names, sorted, each with its PROJID
    grid::Grid* grdMigrate = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnMigrate = nullptr;
    QPushButton* btnClose = nullptr;

    void FillMigrateProjectList();
    void SetupGrid();
    void cmbProject_Click();
    // A press on column `col` sorts the rows by it and the columns to its right; -1 sorts nothing.
    void grdMigrate_MouseDown(int col);
    void btnReset_Click();
    void btnDelete_Click();
    void btnMigrate_Click();
    void btnClose_Click();

protected:
    void Form_Activate() override;
    void reject() override; // Esc: Close
    void closeEvent(QCloseEvent* event) override;

private:
    qint32 SelectedProjectId() const;
};

} // namespace qf
