// The "User Information" dialog: one user's name, password typed twice and administrator flag,
// added or rewritten, and its rights dialog. A stored password is never shown: an existing
// user's password boxes hold a placeholder that keeps the stored password until either is edited.
#pragma once
#include "security/gui/closingdialog.h"
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qf {

class frmUserInfo : public ClosingDialog {
    Q_OBJECT
public:
    explicit frmUserInfo(QWidget* parent = nullptr);

    // Set by the caller before the dialog is shown, read at its first activation.
    qint32 UserID = 0; // 0 for a new user; the new USERID once it is stored
    QString UserName;
    qint16 UserAdmin = 0;

    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtUserName = nullptr;
    std::vector<QLineEdit*> txtPassword; // txtPassword(0) and its confirmation txtPassword(1)
    QPushButton* btnUserRights = nullptr;
    QCheckBox* chkAdmin = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

    // Fills UserName and UserAdmin from the row of UserID; never the password.
    void LoadUserInfo();
    // True while the box still holds the placeholder of the stored password.
    bool PasswordUntouched(int box) const { return untouched_.at(box); }

    void btnSave_Click();
    void btnUserRights_Click();
    void chkAdmin_Click();

protected:
    void Form_Activate() override;

private:
    // Save's steps 1 to 3: the cleaned name and passwords checked. The password to store, or
    // nullopt inside for "keep the stored one"; nullopt outside when the save is refused.
    std::optional<std::optional<QString>> CheckedBoxes();
    // Adds the user; false (with the default pointer) when it was not stored.
    bool AddUser(const QString& password);

    bool filled_ = false;
    std::vector<bool> untouched_{false, false};
};

// Adds (userId 0) or edits a user through the dialog, as the users and groups window opens it.
void ShowUserInfo(QWidget* owner, qint32 userId);

} // namespace qf
