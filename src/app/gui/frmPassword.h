// The Change User Password dialog: the current password and the new one twice; OK checks and
// stores through ChangeOwnPassword, Cancel (also Esc and the close box) leaves without a change.
#pragma once
#include "core/gui/programdialog.h"
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

class frmPassword : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent = nullptr);

    std::vector<QLabel*> Label1; // (0) current, (1) new, (2) confirm
    QLineEdit* txtOldPassword;
    std::vector<QLineEdit*> txtPassword; // (0) new, (1) confirmation
    QPushButton* btnOK;
    QPushButton* btnCancel;

public slots:
    void btnOK_Click();
    void btnCancel_Click();
    // Esc and the close box, like Cancel.
    void reject() override;

protected:
private:
};

// What the Options menu's Change Password item does with the dialog: shows the hourglass, builds
// the dialog, shows it modally, discards it and restores the default pointer. The menu handler
// adds the main window's own part (the idle timer).
void ShowChangePassword(QWidget* owner);

} // namespace qf
