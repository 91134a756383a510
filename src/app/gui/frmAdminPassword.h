// The dialog that asks for the ADMIN password of a new central database: typed twice, cleaned as
// the login cleans it, refused when empty or when the two differ.
#pragma once
#include "core/gui/programdialog.h"
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

// It leaves the pointer as its caller shows it.
class frmAdminPassword : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmAdminPassword(QWidget* parent = nullptr);

    QLabel* lblPrompt;
    std::vector<QLabel*> Label1;         // (0) password, (1) confirmation
    std::vector<QLineEdit*> txtPassword; // (0) password, (1) confirmation
    QPushButton* btnOK;
    QPushButton* btnCancel; // Tag: "" accepted, "1" cancelled

    // The accepted password, cleaned; empty until OK has accepted one.
    const QString& Password() const { return password_; }

    // Shows the dialog modally until a password is accepted (cleaned) or the dialog is cancelled.
    static std::optional<QString> Ask(QWidget* parent = nullptr);

public slots:
    void btnOK_Click();
    void btnCancel_Click();
    // Esc and the close box, like Cancel.
    void reject() override;

private:
    QString password_;
};

} // namespace qf
