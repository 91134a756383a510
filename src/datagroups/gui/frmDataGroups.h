// The "Manage Data Groups" window: every registered data group with its load date, and from it the
// load dialog, a group's information and relocation, and the purge of a group.
#pragma once
#include "core/gui/programdialog.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qf {

class frmDataGroups : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmDataGroups(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QLabel* lblName = nullptr; // Label1(2), "Data Group"
    QLabel* lblDate = nullptr; // Label1(3), "Date Loaded"
    QListWidget* lstDG = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnPurge = nullptr;
    QPushButton* btnClose = nullptr;

    void FillDataGroupList();
    void btnAdd_Click();
    void btnEdit_Click();
    void btnPurge_Click();
    void btnClose_Click();

protected:
    void reject() override; // Esc: Close
    void closeEvent(QCloseEvent* event) override;

private:
    // The name of the selected line; empty when none is selected.
    QString SelectedName() const;
};

} // namespace qf
