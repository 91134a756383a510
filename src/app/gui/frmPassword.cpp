// The password dialog: three masked boxes of at most 20 characters, OK handing them to
// ChangeOwnPassword and pointing the user at the box to correct, and Cancel.
#include "app/gui/frmPassword.h"
#include "app/changepassword.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/session.h"
#include "platform/ui/prompts.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qf {
namespace {

// Applies to all three boxes. The ADMIN password dialog has the same limit, so a password set
// there fits into the current password box here.
constexpr int kPasswordLength = 20;

// The parent owns the box; the caller only keeps the pointer.
QLineEdit* MaskedBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(kPasswordLength);
    return box;
}

// Focus on the box to correct, its whole text selected.
void PointAt(QLineEdit* box)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

} // namespace

// Creates the controls, stacks them in one column, then fixes the size. The layout must be
// complete before the size is taken from its hint.
frmPassword::frmPassword(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    // The order matters: caption i is paired with box i, both in the setBuddy calls and in the
    // layout loop below.
    const char* captions[] = {"Current Password:", "New Password:", "Confirm New Password:"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1.push_back(label);
    }
    txtOldPassword = MaskedBox(this, QStringLiteral("txtOldPassword"));
    txtPassword = {MaskedBox(this, QStringLiteral("txtPassword(0)")), MaskedBox(this, QStringLiteral("txtPassword(1)"))};
    Label1[0]->setBuddy(txtOldPassword);
    Label1[1]->setBuddy(txtPassword[0]);
    Label1[2]->setBuddy(txtPassword[1]);
    btnOK = MakeButton(this, "btnOK", QStringLiteral("OK"), true);
    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("Cancel"));

    // Top to bottom, each label above its box.
    auto* layout = new QGridLayout(this);
    QLineEdit* boxes[] = {txtOldPassword, txtPassword[0], txtPassword[1]};
    // Label i goes to row 2i and its box to the row after it. The confirmation, i = 2, takes rows
    // 4 and 5, which is why the buttons are in row 6.
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(Label1[i], 2 * i, 0);
        layout->addWidget(boxes[i], 2 * i + 1, 0);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons, 6, 0);
    setTabOrder(txtOldPassword, txtPassword[0]);
    setTabOrder(txtPassword[0], txtPassword[1]);
    setTabOrder(txtPassword[1], btnOK);
    setTabOrder(btnOK, btnCancel);
    // The width is given, 3600 twips or 240 pixels at 96 dpi, while the height follows the fonts
    // in use. The next line then freezes the result so the user cannot resize the dialog.
    resize(TwipsX(this, 3600), sizeHint().height());
    setFixedSize(size());

    connect(btnOK, &QPushButton::clicked, this, &frmPassword::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmPassword::btnCancel_Click);

    // Load.
    CenterForm(this);
    setWindowTitle(QStringLiteral("Change User Password"));
}

// Hands the typed texts to ChangeOwnPassword and acts on the outcome it returns. The dialog closes
// only after a successful change; after any other outcome it stays open for another try.
void frmPassword::btnOK_Click()
{
    ShowHourglass();
    // The texts go in uncleaned, as ChangeOwnPassword does the cleaning itself. The user is the
    // one logged in, so nobody else's password can be chosen here.
    const PasswordChange change =
        ChangeOwnPassword(CurrentUser.gUserID, txtOldPassword->text(), txtPassword[0]->text(), txtPassword[1]->text());
    // The boxes now hold what was really compared, so a correction starts from that text. After a
    // wrong current password the two new texts come back as typed.
    txtOldPassword->setText(change.currentCleaned);
    txtPassword[0]->setText(change.newCleaned);
    txtPassword[1]->setText(change.confirmCleaned);
    // The default pointer before the box, so the user is not kept looking at an hourglass.
    if (change.outcome != PasswordChangeOutcome::Changed) ShowDefaultPointer();
    const PasswordChangeMessage message = MessageFor(change.outcome);
    ui::MsgBox(message.text, message.style);
    // Runs after the message box has closed, so that the focus set here is the one the user finds.
    switch (change.outcome) {
    // Closes by the same route as Cancel. The password is already stored by now, and nothing is
    // undone.
    case PasswordChangeOutcome::Changed: btnCancel_Click(); return;
    case PasswordChangeOutcome::WrongCurrent: PointAt(txtOldPassword); break;
    case PasswordChangeOutcome::Mismatch: PointAt(txtPassword[1]); break;
    // No box is at fault, so the focus is left alone and OK can simply be pressed again.
    case PasswordChangeOutcome::NotStored: break;
    }
}

// Nothing needs to be discarded: the typed texts live only in the boxes, and storing happens
// solely in btnOK_Click.
void frmPassword::btnCancel_Click()
{
    ShowHourglass();
    hide();
}

void frmPassword::reject() { btnCancel_Click(); }

// The dialog is built anew for each call, so the boxes start empty every time.
void ShowChangePassword(QWidget* owner) { ShowModalDialog<frmPassword>(owner); }

} // namespace qf
