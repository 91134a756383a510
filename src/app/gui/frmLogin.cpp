// The login dialog: its controls in their places, the proposed name, OK (clean, check, remember
// the name or say why not) and Cancel, and ShowLoginDialog that runs it.
#include "app/gui/frmLogin.h"
#include "app/login.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/helpers.h"
#include "core/version.h"
#include "platform/ui/prompts.h"
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qf {

frmLogin::frmLogin(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setFixedSize(TwipsSize(this, 4140, 1395));

    Label1 = new QLabel(QStringLiteral("User Name"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    Label2 = new QLabel(QStringLiteral("Password"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    btnOK = MakeButton(this, "btnOK", QStringLiteral("OK"), true);
    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("Cancel"));

    Label1->setBuddy(txtName);
    Label2->setBuddy(txtPassword);
    PlaceTwips(Label1, 240, 180, 855, 195);
    PlaceTwips(txtName, 1440, 120, 2475, 315);
    PlaceTwips(Label2, 240, 540, 795, 195);
    PlaceTwips(txtPassword, 1440, 480, 2475, 315);
    PlaceTwips(btnOK, 953, 900, 1095, 375);
    PlaceTwips(btnCancel, 2093, 900, 1095, 375);
    setTabOrder(txtName, txtPassword);
    setTabOrder(txtPassword, btnOK);
    setTabOrder(btnOK, btnCancel);
    SelectAllOnEntry(txtName);
    SelectAllOnEntry(txtPassword);

    connect(btnOK, &QPushButton::clicked, this, &frmLogin::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmLogin::btnCancel_Click);

    // Load.
    CenterForm(this);
    setWindowTitle(ProductName() + QStringLiteral(" Login"));
    SetTag(btnCancel, QString());
    txtName->setText(DefaultLoginName());
    txtName->selectAll();
}

// Only the window's first activation: a message box of a failed try reactivates it too, and must
// not move the focus away from the box the failure points at.
void frmLogin::Form_Activate() { (txtName->text().isEmpty() ? txtName : txtPassword)->setFocus(Qt::OtherFocusReason); }

void frmLogin::btnOK_Click()
{
    ShowHourglass();
    const QString name = CleanName(txtName->text());
    const QString password = CleanName(txtPassword->text());
    txtName->setText(name);
    txtPassword->setText(password);

    const LoginResult result = VerifyLogin(name, password);
    if (result == LoginAccepted) {
        SetTag(btnCancel, QString());
        RememberLoginName(name);
        hide(); // the pointer stays the hourglass until the caller restores it
        return;
    }
    // The default pointer before the box, so the user is not kept looking at an hourglass.
    ShowDefaultPointer();
    const LoginMessage message = LoginFailureMessage(result, name);
    ui::MsgBox(message.text, message.style);
    QLineEdit* retry = result == LoginWrongPassword ? txtPassword : txtName;
    retry->setCursorPosition(static_cast<int>(retry->text().size()));
    retry->setFocus(Qt::OtherFocusReason);
}

void frmLogin::btnCancel_Click()
{
    ShowHourglass();
    SetTag(btnCancel, QStringLiteral("1"));
    hide();
}

void frmLogin::reject() { btnCancel_Click(); }

bool ShowLoginDialog(QWidget* owner)
{
    const HourglassScope pointer(HourglassScope::AtEnd::PointerBefore);
    frmLogin dialog(owner);
    dialog.exec();
    return Tag(dialog.btnCancel).isEmpty();
}

} // namespace qf
