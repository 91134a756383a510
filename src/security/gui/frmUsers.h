// The "Security" window: the users and the groups of the system in two lists, added, edited and
// removed through their dialogs, and users imported from a text file.
#pragma once
#include "security/gui/closingdialog.h"
#include <vector>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace qf {

class frmUsers : public ClosingDialog {
    Q_OBJECT
public:
    explicit frmUsers(QWidget* parent = nullptr);

    std::vector<QGroupBox*> fraSecurity; // (0) "Users", (1) "Groups"
    QListWidget* lstUsers = nullptr;
    QListWidget* lstGroups = nullptr;
    // Index 0 acts on the users, 1 on the groups.
    std::vector<QPushButton*> btnAdd;
    std::vector<QPushButton*> btnEdit;
    std::vector<QPushButton*> btnRemove;
    QPushButton* btnImport = nullptr;
    QPushButton* btnClose = nullptr;

    void LoadUserAndGroupLists();

    void btnAdd_Click(int index);
    void btnEdit_Click(int index);
    void btnRemove_Click(int index);
    void btnImport_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* ListOf(int index) const { return index == 0 ? lstUsers : lstGroups; }
    // Edit for a list with a selected entry (double click, Space).
    void EditSelected(int index);
};

// The Manage System Security command's window, shown modally.
void ShowSecurityWindow(QWidget* owner);

} // namespace qf
