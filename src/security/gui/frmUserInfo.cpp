// The user dialog: the name and password boxes, the administrator flag, Save, User Rights, Close.
#include "security/gui/frmUserInfo.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/helpers.h"
#include "core/rights.h"
#include "platform/ui/prompts.h"
#include "security/accounts.h"
#include "security/gui/frmUserRights.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {
namespace {

// Runs the dialog that adds a user or rewrites an existing one. ShowUserInfo sets UserID and loads
// the stored row, Form_Activate copies those values into the widgets, and Save sends the boxes
// through CheckedBoxes before anything is stored. UserID picks the path: 0 adds through AddUser,
// which replaces it with the new id, and another value updates. The untouched_ flags tell a
// password box that still holds the placeholder from one that was typed in.
constexpr int kNameLength = 255, kPasswordLength = 20;
// What an existing user's password boxes hold until they are edited: masked like any password,
// and standing for no password at all (the stored one is a hash that cannot be shown).
const QString kPlaceholder(8, QLatin1Char('*'));
const QString kAdministrator = QStringLiteral("ADMIN");

} // namespace

frmUserInfo::frmUserInfo(QWidget* parent)
    : ClosingDialog(parent)
{
    setObjectName(QStringLiteral("frmUserInfo"));
    setWindowTitle(QStringLiteral("User Information"));

    Frame1 = Named(new QGroupBox(QStringLiteral("User Information"), this), QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    auto* lblName = new QLabel(QStringLiteral("User Name:"), Frame1);
    txtUserName = Named(new QLineEdit(Frame1), QStringLiteral("txtUserName"));
    txtUserName->setMaxLength(kNameLength);
    lblName->setBuddy(txtUserName);
    SelectAllOnEntry(txtUserName);
    grid->addWidget(lblName, 0, 0, 1, 2);
    grid->addWidget(txtUserName, 1, 0, 1, 2);
    const char* captions[] = {"Password:", "Confirm Password:"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), Frame1);
        auto* box = Named(new QLineEdit(Frame1), QStringLiteral("txtPassword(%1)").arg(i));
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(kPasswordLength);
        label->setBuddy(box);
        SelectAllOnEntry(box);
        // textEdited is emitted for the user's typing and not for setText, so filling or cleaning
        // a box from code leaves its flag alone.
        connect(box, &QLineEdit::textEdited, this, [this, i] { untouched_[i] = false; });
        txtPassword.push_back(box);
        grid->addWidget(label, 2, i);
        grid->addWidget(box, 3, i);
    }
    btnUserRights = MakeButton(Frame1, "btnUserRights", QStringLiteral("User Rights"));
    chkAdmin = Named(new QCheckBox(QStringLiteral("Administrator"), Frame1), QStringLiteral("chkAdmin"));
    grid->addWidget(btnUserRights, 4, 0);
    grid->addWidget(chkAdmin, 4, 1);
    btnSave = MakeButton(this, "btnSave", QStringLiteral("Save"), true);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    LayOutFrameOverButtons(Frame1, {btnSave, btnClose}, 4700, 3300);

    connect(btnSave, &QPushButton::clicked, this, &frmUserInfo::btnSave_Click);
    connect(btnUserRights, &QPushButton::clicked, this, &frmUserInfo::btnUserRights_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmUserInfo::btnClose_Click);
    connect(chkAdmin, &QCheckBox::toggled, this, &frmUserInfo::chkAdmin_Click);
    CenterForm(this);
}

void frmUserInfo::LoadUserInfo()
{
    // The qf:: prefix is needed: inside the class, this method's own name hides the free function
    // that takes an id.
    const std::optional<UserInfo> info = qf::LoadUserInfo(UserID);
    // Without a row, UserName and UserAdmin keep the values they had.
    if (!info) return;
    UserName = info->name;
    UserAdmin = info->userAdmin;
}

void frmUserInfo::Form_Activate()
{
    txtUserName->setText(UserName);
    // A stored user's password is a one-way hash: the boxes stand for it without showing it.
    const bool stored = UserID > 0;
    for (int i = 0; i < 2; ++i) {
        txtPassword[i]->setText(stored ? kPlaceholder : QString());
        untouched_[i] = stored;
    }
    chkAdmin->setChecked(UserAdmin == 1);
    // toggled is emitted only when the state changes, so setting a clear box to clear would not
    // run the handler. The direct call puts the rights button in step in that case too.
    chkAdmin_Click();
    // The comparison is exact, case included. For this account the name and the administrator flag
    // are locked, while the password boxes stay open to change.
    if (UserName == kAdministrator) {
        txtUserName->setEnabled(false);
        chkAdmin->setEnabled(false);
    }
    filled_ = true;
}

void frmUserInfo::chkAdmin_Click() { btnUserRights->setEnabled(!chkAdmin->isChecked()); }

std::optional<std::optional<QString>> frmUserInfo::CheckedBoxes()
{
    // The cleaned name goes back into the box because AddUser and btnSave_Click read it from there
    // when they store it.
    txtUserName->setText(CleanName(txtUserName->text()));
    if (txtUserName->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter a user name."), ui::vbInformation);
        txtUserName->setFocus();
        return std::nullopt;
    }
    std::optional<QString> typed[2];
    for (int i = 0; i < 2; ++i) {
        // A skipped box leaves its entry at nullopt. If only the first box of a stored user is
        // edited to "abc", the pair is "abc" and nullopt, which differ, so the save is refused. A
        // new user's flags are both false, so two empty boxes give two empty strings, not nullopt.
        if (untouched_[i]) continue;
        txtPassword[i]->setText(CleanName(txtPassword[i]->text()));
        typed[i] = txtPassword[i]->text();
    }
    // An edited box never matches an untouched one: a new password is typed into both.
    if (typed[0] != typed[1]) {
        ui::MsgBox(QStringLiteral("The password and the confirmed password are not the same."), ui::vbInformation);
        txtPassword[1]->setFocus();
        return std::nullopt;
    }
    // The result is wrapped once more: two untouched boxes return a filled outer optional with
    // nullopt inside, which callers must not take for a refusal.
    return typed[0];
}

bool frmUserInfo::AddUser(const QString& password)
{
    UserID = AddUserOrGroup(txtUserName->text(), password, chkAdmin->isChecked() ? 1 : 0, QString(), true);
    if (UserID >= 1) return true;
    // Back to 0, so that the next Save tries to add again instead of updating an id that does not
    // exist.
    UserID = 0;
    ShowDefaultPointer();
    return false;
}

void frmUserInfo::btnSave_Click()
{
    const auto checked = CheckedBoxes();
    if (!checked) return;
    ShowHourglass();
    // The dialog hides only after a successful store. On failure it stays open with the entries in
    // place, so the user can correct them.
    if (UserID != 0) {
        if (UpdateUserOrGroup(UserID, txtUserName->text(), *checked, chkAdmin->isChecked() ? 1 : 0, QString()))
            hide();
        else
            ShowDefaultPointer();
        return;
    }
    if (AddUser(checked->value_or(QString()))) hide();
}

void frmUserInfo::btnUserRights_Click()
{
    // Rights are stored under a user id, so a new user has to be added first. From then on UserID
    // is set, and a later Save in this dialog updates that user instead of adding a second one.
    if (UserID == 0) {
        if (ui::MsgBox(QStringLiteral("The User Information must be saved before setting up User Rights.  Continue?"),
                       ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            return;
        const auto checked = CheckedBoxes();
        if (!checked) return;
        ShowHourglass();
        if (!AddUser(checked->value_or(QString()))) return;
    }
    ShowUserRights(this, UserID, QStringLiteral("User Rights"));
}

void ShowUserInfo(QWidget* owner, qint32 userId)
{
    HourglassScope busy;
    frmUserInfo dialog(owner);
    // The id and the loaded fields must be in place before exec, because Form_Activate copies them
    // into the boxes.
    dialog.UserID = userId;
    if (userId > 0) dialog.LoadUserInfo();
    dialog.exec();
}

} // namespace qf
