// The login dialog: the user's name and password, checked by VerifyLogin on OK; Cancel, Esc and
// the close box give up. ShowLoginDialog shows it modally for start-up and log-off.
#pragma once
#include "core/gui/programdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

class frmLogin : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    QLabel* Label1; // "User Name"
    QLineEdit* txtName;
    QLabel* Label2; // "Password"
    QLineEdit* txtPassword;
    QPushButton* btnOK;
    QPushButton* btnCancel; // Tag: "" accepted, "1" cancelled

public slots:
    void btnOK_Click();
    void btnCancel_Click();
    // Esc and the close box, like Cancel.
    void reject() override;

protected:
    void Form_Activate() override;

private:
};

// Shows the login dialog modally over `owner`; true when a user logged in, false when the dialog
// was cancelled. The mouse pointer is as it was before.
bool ShowLoginDialog(QWidget* owner = nullptr);

} // namespace qf
