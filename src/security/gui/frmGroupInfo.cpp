// The group dialog: the name box, the members and non-members lists with their mover, Save,
// Group Rights and Close.
#include "security/gui/frmGroupInfo.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/helpers.h"
#include "core/rights.h"
#include "platform/ui/prompts.h"
#include "security/accounts.h"
#include "security/gui/frmUserRights.h"
#include "security/gui/securitylists.h"
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// Edits a group's name and membership, storing them through the same add and update calls that
// serve users. ShowGroupInfo sets UserID and loads the lists before running the dialog; the name
// waits in UserName until Form_Activate writes it to the box. UserID steers what follows: at 0
// both Save and Group Rights add the group, otherwise Save updates it and Group Rights opens at
// once. Both paths clean and check the name through CheckedName and take the members from
// MembersText.
frmGroupInfo::frmGroupInfo(QWidget* parent)
    : ClosingDialog(parent)
{
    setObjectName(QStringLiteral("frmGroupInfo"));
    setWindowTitle(QStringLiteral("Group Information"));

    Frame1 = Named(new QGroupBox(QStringLiteral("Group Information"), this), QStringLiteral("Frame1"));
    auto* lblName = new QLabel(QStringLiteral("Group Name:"), Frame1);
    txtUserName = Named(new QLineEdit(Frame1), QStringLiteral("txtUserName"));
    txtUserName->setMaxLength(255);
    lblName->setBuddy(txtUserName);
    SelectAllOnEntry(txtUserName);
    auto* lblMembers = new QLabel(QStringLiteral("Group Members:"), Frame1);
    lstMembers = MakeEntryList(Frame1, "lstMembers", true);
    lstMembers->setAccessibleName(QStringLiteral("Group Members"));
    lblMembers->setBuddy(lstMembers);
    auto* lblNonMembers = new QLabel(QStringLiteral("Non-Members:"), Frame1);
    lstNonMembers = MakeEntryList(Frame1, "lstNonMembers", true);
    lstNonMembers->setAccessibleName(QStringLiteral("Non-Members"));
    lblNonMembers->setBuddy(lstNonMembers);
    btnAdd = MakeButton(Frame1, "btnAdd", QStringLiteral("<<"));
    btnRemove = MakeButton(Frame1, "btnRemove", QStringLiteral(">>"));
    btnAdd->setAccessibleName(QStringLiteral("Add to the group"));
    btnRemove->setAccessibleName(QStringLiteral("Remove from the group"));
    btnUserRights = MakeButton(Frame1, "btnUserRights", QStringLiteral("Group Rights"));
    QLayout* movers = MoverColumn(btnAdd, btnRemove);
    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(lblName, 0, 0);
    grid->addWidget(txtUserName, 1, 0);
    grid->addWidget(lblMembers, 2, 0);
    grid->addWidget(lblNonMembers, 2, 2);
    grid->addWidget(lstMembers, 3, 0);
    grid->addLayout(movers, 3, 1);
    grid->addWidget(lstNonMembers, 3, 2);
    grid->addWidget(btnUserRights, 4, 0);
    btnSave = MakeButton(this, "btnSave", QStringLiteral("Save"), true);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    LayOutFrameOverButtons(Frame1, {btnSave, btnClose}, 6400, 5000);

    // The mover is given both lists and both arrow buttons, which this class connects to nothing
    // itself. What it moves is stored when MembersText reads lstMembers.
    mover_ = new TwoListMover(lstMembers, lstNonMembers, btnAdd, btnRemove);
    connect(btnSave, &QPushButton::clicked, this, &frmGroupInfo::btnSave_Click);
    connect(btnUserRights, &QPushButton::clicked, this, &frmGroupInfo::btnUserRights_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmGroupInfo::btnClose_Click);
    CenterForm(this);
}

// Does not set UserID, so the caller has to. The name goes to UserName and not to the box, which
// Form_Activate fills.
void frmGroupInfo::LoadGroupMembers(qint32 groupId)
{
    const GroupMembers group = qf::LoadGroupMembers(groupId);
    UserName = group.name;
    FillEntryList(lstMembers, group.members);
    FillEntryList(lstNonMembers, group.nonMembers);
}

// Typing does not change UserName, so a call puts the loaded name back over whatever the box
// holds.
void frmGroupInfo::Form_Activate() { txtUserName->setText(UserName); }

// Joins the ids of the members list into the text form that the add and update calls take;
// non-members are left out.
QString frmGroupInfo::MembersText() const { return DashIdList(EntryIds(lstMembers)); }

// The cleaned name is written back first, so the callers can read the box directly once this
// returns true. On an empty name the focus returns to the box and the caller must stop.
bool frmGroupInfo::CheckedName()
{
    txtUserName->setText(CleanName(txtUserName->text()));
    if (!txtUserName->text().isEmpty()) return true;
    ui::MsgBox(QStringLiteral("Please enter a group name."), ui::vbInformation);
    txtUserName->setFocus();
    return false;
}

void frmGroupInfo::btnSave_Click()
{
    // Checked before the hourglass goes up, so the message about a missing name appears under the
    // normal pointer.
    if (!CheckedName()) return;
    const QString members = MembersText();
    ShowHourglass();
    bool stored = false;
    // An add has to return an id of 1 or more to count as stored. Its arguments match those in
    // btnUserRights_Click, so a group is added alike on either path.
    if (UserID == 0) {
        UserID = AddUserOrGroup(txtUserName->text(), QString(), -1, members, true);
        stored = UserID >= 1;
    } else {
        stored = UpdateUserOrGroup(UserID, txtUserName->text(), QString(), -1, members);
    }
    // A failed store leaves the dialog open with the entries in place.
    if (stored)
        hide();
    else
        ShowDefaultPointer();
}

void frmGroupInfo::btnUserRights_Click()
{
    // Rights are opened by the group's id, which a new group lacks until it is added. An existing
    // group skips this block, so changes to its name or members are not stored here.
    if (UserID == 0) {
        if (ui::MsgBox(QStringLiteral("The Group Information must be saved before setting up User Rights.  Continue?"),
                       ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            return;
        if (!CheckedName()) return;
        const QString members = MembersText();
        ShowHourglass();
        UserID = AddUserOrGroup(txtUserName->text(), QString(), -1, members, true);
        // Back to 0 after a failure, so that the next press takes the add path again and does not
        // treat the bad id as a stored group. After a success the new id stays, and a later Save
        // updates this group and adds no second one.
        if (UserID < 1) {
            UserID = 0;
            ShowDefaultPointer();
            return;
        }
    }
    ShowUserRights(this, UserID, QStringLiteral("Group Rights"));
}

void ShowGroupInfo(QWidget* owner, qint32 groupId)
{
    HourglassScope busy;
    frmGroupInfo dialog(owner);
    // Set before the dialog runs, because Save and Group Rights choose between add and update by
    // it.
    dialog.UserID = groupId;
    dialog.LoadGroupMembers(groupId);
    dialog.exec();
}

} // namespace qf
