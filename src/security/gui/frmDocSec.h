// The "Document Security Levels" window: every level of every project by name, added, edited and
// removed (with its marks on its project's documents).
#pragma once
#include "security/gui/closingdialog.h"

class QGroupBox;
class QListWidget;
class QPushButton;

namespace qf {

class frmDocSec : public ClosingDialog {
    Q_OBJECT
public:
    explicit frmDocSec(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QListWidget* lstDocSec = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnClose = nullptr;

    void LoadDocSecLevelList();

    void btnAdd_Click();
    void btnEdit_Click();
    void btnRemove_Click();
    void btnClose_Click() override;

protected:
};

void ShowDocSecWindow(QWidget* owner);

} // namespace qf
