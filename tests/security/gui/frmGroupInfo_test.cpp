// The group dialog: its lists from the stored members, moves between them, the MEMBERS text in
// list order, and a new group stored once through Group Rights.
#include "security/gui/frmGroupInfo.h"
#include "security/gui/frmUserRights.h"
#include "security_window.h"
#include "support/window_checks.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace qf;
using qf::ui::vbOK;
using qf::ui::vbYes;

// Checks how the group dialog moves accounts between its two lists and what Save writes to
// USERINFO. The fixture adds four users and keeps their ids by name, so expected MEMBERS texts can
// be built with DashIdList. One test edits a stored group; the other starts from id 0 and lets
// Group Rights store the group first, after which Save must update that same row.
class GroupDialog : public qftest::SecurityWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the users are added to the database it prepares.
        SecurityWindowTest::SetUp();
        for (const char* name : {"ANN", "BOB", "CAROL", "DAN"}) ids[name] = qffixture::AddUser(name, "");
    }
    // Looking up a name that was not added yields 0 through operator[], so a misspelt name shows
    // up as a wrong id rather than an error.
    std::map<QString, qint32> ids;
};

TEST_F(GroupDialog, MovesEverySelectedEntryAndStoresMembersInListOrder)
{
    const qint32 group = qffixture::AddGroup("TEAM", {ids["DAN"]});
    frmGroupInfo dialog;
    dialog.UserID = group;
    dialog.LoadGroupMembers(group);
    ShowActive(dialog);
    EXPECT_EQ(dialog.txtUserName->text(), "TEAM");
    EXPECT_EQ(Texts(dialog.lstMembers), QStringList{"DAN"});
    // TEAM itself is not offered as a member, while the built-in ADMIN is.
    EXPECT_EQ(Texts(dialog.lstNonMembers), (QStringList{"ADMIN", "ANN", "BOB", "CAROL"}));

    Select(dialog.lstNonMembers, {"CAROL", "ANN", "BOB"});
    dialog.btnAdd->click();
    EXPECT_EQ(Texts(dialog.lstMembers), (QStringList{"ANN", "BOB", "CAROL", "DAN"}));
    EXPECT_EQ(Texts(dialog.lstNonMembers), QStringList{"ADMIN"});

    Select(dialog.lstMembers, {"BOB"});
    // The signal is emitted directly instead of simulating the mouse. It needs a current item,
    // which Select has just set to BOB.
    emit dialog.lstMembers->itemDoubleClicked(dialog.lstMembers->currentItem());
    EXPECT_EQ(Texts(dialog.lstNonMembers), (QStringList{"ADMIN", "BOB"}));

    // Selection and current row are separate states in a QListWidget, so both are cleared to leave
    // Add with nothing to move.
    dialog.lstNonMembers->clearSelection();
    dialog.lstNonMembers->setCurrentRow(-1);
    prompts.answer(vbOK);
    dialog.btnAdd->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Please select a user to add."});

    dialog.txtUserName->setText(" team-b ");
    dialog.btnSave->click();
    EXPECT_TRUE(dialog.isHidden());
    const QString expected = DashIdList({ids["ANN"], ids["CAROL"], ids["DAN"]});
    // The name is trimmed, upper-cased and loses its hyphen: " team-b " becomes TEAMB. A group has
    // an empty password and USERADMIN -1.
    EXPECT_EQ(Rows("SELECT USERNAME, PASSWORD, USERADMIN, MEMBERS FROM USERINFO WHERE USERID = " + QString::number(group)),
              QStringList{"TEAMB||-1|" + expected});
}

TEST_F(GroupDialog, ANewGroupStoredByGroupRightsIsUpdatedBySave)
{
    frmGroupInfo dialog;
    dialog.LoadGroupMembers(0);
    ShowActive(dialog);
    EXPECT_EQ(dialog.lstMembers->count(), 0);
    // The four fixture users plus ADMIN.
    EXPECT_EQ(dialog.lstNonMembers->count(), 5);

    dialog.txtUserName->setText("clerks");
    Select(dialog.lstNonMembers, {"BOB"});
    dialog.btnAdd->click();
    prompts.answer(vbYes);
    qftest::WhenModal<frmUserRights>([](frmUserRights* rights) {
        ASSERT_TRUE(WaitActive(rights));
        EXPECT_EQ(rights->windowTitle(), "Group Rights");
        rights->btnClose->click();
    });
    dialog.btnUserRights->click();
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{"The Group Information must be saved before setting up User Rights.  Continue?"});
    // Group Rights must have stored the group and handed its id back to the dialog; the final
    // query depends on that id.
    ASSERT_GT(dialog.UserID, 0);

    Select(dialog.lstNonMembers, {"ANN"});
    dialog.btnAdd->click();
    dialog.btnSave->click();
    // The query goes by name, so a second insert by Save would return two rows and fail the
    // comparison.
    EXPECT_EQ(Rows("SELECT USERID, MEMBERS FROM USERINFO WHERE USERNAME = 'CLERKS'"),
              QStringList{QString::number(dialog.UserID) + "|" + DashIdList({ids["ANN"], ids["BOB"]})});
}

} // namespace
