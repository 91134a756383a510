// The new central database's ADMIN password dialog: two masked boxes, OK that accepts only a
// non-empty password typed the same twice, and Cancel. The password is never shown or logged.
#include "app/gui/frmAdminPassword.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/helpers.h"
#include "platform/ui/prompts.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace qf {
namespace {

// As long as a password the password dialog takes, so the ADMIN password can be changed there.
constexpr int kPasswordLength = 20;

} // namespace

// Uses a layout instead of fixed positions, because the wrapped prompt decides how high the dialog
// must be. PointerReset::Never keeps the base class from changing the pointer the caller has set.
frmAdminPassword::frmAdminPassword(QWidget* parent)
    : ProgramDialog(parent, PointerReset::Never)
{
    setObjectName(QStringLiteral("frmAdminPassword"));
    setWindowTitle(QStringLiteral("ADMIN Password"));

    lblPrompt = new QLabel(QStringLiteral("Enter the password of the ADMIN account of the new System database."), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    const char* captions[] = {"&Password:", "&Confirm Password:"};
    // Index 0 is the password and 1 the confirmation, in both vectors; btnOK_Click relies on that
    // order. The ampersand in a caption becomes an Alt shortcut that moves to the box through
    // setBuddy.
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtPassword(%1)").arg(i));
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(kPasswordLength);
        label->setBuddy(box);
        Label1.push_back(label);
        txtPassword.push_back(box);
    }
    btnOK = MakeButton(this, "btnOK", QStringLiteral("OK"), true);
    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("Cancel"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblPrompt, 0, 0, 1, 2);
    for (int i = 0; i < 2; ++i) {
        layout->addWidget(Label1[i], i + 1, 0);
        layout->addWidget(txtPassword[i], i + 1, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons, 3, 0, 1, 2);
    setTabOrder(txtPassword[0], txtPassword[1]);
    setTabOrder(txtPassword[1], btnOK);
    setTabOrder(btnOK, btnCancel);
    const int width = TwipsX(this, 4800);
    // The prompt wraps, so the height needed depends on the width and is asked for at the final
    // one: 4800 twips, or 320 pixels at 96 dpi. Without height-for-width the 0 lets the size hint
    // win in the next line.
    const int height = hasHeightForWidth() ? heightForWidth(width) : 0;
    setFixedSize(width, std::max(height, sizeHint().height()));

    connect(btnOK, &QPushButton::clicked, this, &frmAdminPassword::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmAdminPassword::btnCancel_Click);

    CenterForm(this);
    // The tag is how Ask learns the way the dialog ended, so it starts in the state that does not
    // mean cancelled.
    SetTag(btnCancel, QString());
}

// Accepts or refuses the pair. Both texts are compared after cleaning, so a difference that
// CleanName removes does not count. Emptiness is tested first: two empty boxes are equal and would
// otherwise pass as a match.
void frmAdminPassword::btnOK_Click()
{
    // Cleaned as the login cleans what is typed, so the password works at the first login.
    const QString first = CleanName(txtPassword[0]->text());
    const QString second = CleanName(txtPassword[1]->text());
    QString refusal;
    if (first.isEmpty())
        refusal = QStringLiteral("The ADMIN password may not be empty.  Please enter a password made of letters, "
                                 "digits or blanks.");
    else if (first != second)
        refusal = QStringLiteral("The confirmed password does not match the password you have entered.  "
                                 "Please enter it twice again.");
    // A refusal returns without hiding, so the modal loop goes on. Both boxes are emptied because
    // masked text cannot be checked by eye, and typing starts again in the first.
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation);
        for (QLineEdit* box : txtPassword) box->clear();
        txtPassword[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Stored before hide(), which ends exec() and lets Ask read the result.
    password_ = first;
    SetTag(btnCancel, QString());
    hide();
}

// Leaves password_ untouched; the tag alone tells Ask to return no password.
void frmAdminPassword::btnCancel_Click()
{
    SetTag(btnCancel, QStringLiteral("1"));
    hide();
}

void frmAdminPassword::reject() { btnCancel_Click(); }

// Runs the dialog and turns its tag into the result. The return value of exec() is of no use here,
// because both buttons merely hide the dialog and never call accept(). The password is copied into
// the optional before the local dialog is destroyed.
std::optional<QString> frmAdminPassword::Ask(QWidget* parent)
{
    frmAdminPassword dialog(parent);
    dialog.exec();
    if (Tag(dialog.btnCancel) == QStringLiteral("1")) return std::nullopt;
    return dialog.Password();
}

} // namespace qf
