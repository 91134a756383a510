// The "Group Information" dialog: a group's name and the users who belong to it, moved between
// the members and non-members lists, stored, and the group's rights dialog.
#pragma once
#include "security/gui/closingdialog.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qf {

class TwoListMover;

class frmGroupInfo : public ClosingDialog {
    Q_OBJECT
public:
    explicit frmGroupInfo(QWidget* parent = nullptr);

    qint32 UserID = 0; // the group's USERID; 0 until a new group is stored
    QString UserName;  // shown in the name box at the first activation

    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtUserName = nullptr;
    QListWidget* lstMembers = nullptr;
    QListWidget* lstNonMembers = nullptr;
    QPushButton* btnAdd = nullptr;    // "<<"
    QPushButton* btnRemove = nullptr; // ">>"
    QPushButton* btnUserRights = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

    // Fills UserName and both lists for the group (0: a new group).
    void LoadGroupMembers(qint32 groupId);

    void btnSave_Click();
    void btnUserRights_Click();

protected:
    void Form_Activate() override;

private:
    // Save's steps 1 to 3 and the add of a new group; false when it was not stored.
    bool CheckedName();
    QString MembersText() const;

    TwoListMover* mover_ = nullptr;
};

// Adds (groupId 0) or edits a group through the dialog.
void ShowGroupInfo(QWidget* owner, qint32 groupId);

} // namespace qf
