// The users and groups window: its lists, the messages of Edit and Remove, the removal of an
// entry, Space and double click, and the import through the file dialog.
#include "fixtures/userimport.h"
#include "security/gui/frmUserInfo.h"
#include "security/gui/frmUsers.h"
#include "security_window.h"
#include "support/window_checks.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace qf;
using qf::ui::vbNo;
using qf::ui::vbOK;
using qf::ui::vbYes;

// Works the users and groups window through its paired buttons, where index 0 serves the user list
// and index 1 the group list. The fixture stores a plain user, an administrator and a group that
// contains the plain user, so a removal can be followed into the group's MEMBERS. Tests that need
// the table to differ from the lists change it after the window is built, since the lists are
// filled by then. Answers are queued before the click that needs them, in the order the messages
// appear.
class UsersWindow : public qftest::SecurityWindowTest {
protected:
    void SetUp() override
    {
        SecurityWindowTest::SetUp();
        clerk = qffixture::AddUser("CLERK", "PW");
        boss = qffixture::AddUser("BOSS", "PW", true);
        // CLERK is the sole member, so removing that user must leave MEMBERS empty.
        staff = qffixture::AddGroup("STAFF", {clerk});
    }
    qint32 clerk = 0, boss = 0, staff = 0;
};

TEST_F(UsersWindow, ListsUsersAndGroupsSortedWithTheirCaptions)
{
    frmUsers window;
    EXPECT_EQ(window.windowTitle(), "Security");
    EXPECT_EQ(Texts(window.lstUsers), (QStringList{"ADMIN", "BOSS", "CLERK"}));
    EXPECT_EQ(Texts(window.lstGroups), QStringList{"STAFF"});
    EXPECT_EQ(window.btnAdd[1]->objectName(), "btnAdd(1)");
    EXPECT_EQ(window.btnImport->text(), "&Import Users");
}

TEST_F(UsersWindow, EditAndRemoveWithoutASelectionSayWhichListNeedsOne)
{
    frmUsers window;
    // One answer for each of the four refusals below.
    prompts.answer(vbOK).answer(vbOK).answer(vbOK).answer(vbOK);
    window.btnEdit[0]->click();
    window.btnEdit[1]->click();
    window.btnRemove[0]->click();
    window.btnRemove[1]->click();
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{"Please select a User to Edit.", "Please select a Group to Edit.", "Please select a User to Remove.",
                           "Please select a Group to Remove."}));
}

TEST_F(UsersWindow, ADMINIsRefusedBeforeAnyQuestionAndARemovedEntryLeavesItsList)
{
    frmUsers window;
    Select(window.lstUsers, {"ADMIN"});
    prompts.answer(vbOK);
    window.btnRemove[0]->click();
    // A single recorded message shows that the removal question was never asked for this account.
    EXPECT_EQ(prompts.messageTexts(), QStringList{"You cannot remove the original administrator."});

    prompts.reset();
    Select(window.lstUsers, {"CLERK"});
    prompts.answer(vbNo);
    window.btnRemove[0]->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Remove User CLERK from the system?"});
    // After No the entry is still there and still selected, which the next click relies on.
    EXPECT_EQ(Texts(window.lstUsers).size(), 3);

    prompts.answer(vbYes);
    window.btnRemove[0]->click();
    EXPECT_EQ(Texts(window.lstUsers), (QStringList{"ADMIN", "BOSS"}));
    // With the entry gone, the selection falls back to the first row instead of staying on a
    // missing one.
    EXPECT_EQ(window.lstUsers->currentRow(), 0);
    // Removing a user also takes its id out of the groups that held it; otherwise STAFF would keep
    // pointing to an account that is gone.
    EXPECT_EQ(Rows("SELECT MEMBERS FROM USERINFO WHERE USERNAME = 'STAFF'"), QStringList{""});

    Select(window.lstGroups, {"STAFF"});
    prompts.answer(vbYes);
    window.btnRemove[1]->click();
    EXPECT_EQ(prompts.messageTexts().last(), "Remove Group STAFF from the system?");
    EXPECT_EQ(window.lstGroups->count(), 0);
}

TEST_F(UsersWindow, AUserRemovedElsewhereStaysListedWithTheMessage)
{
    frmUsers window;
    // Deleted after the lists were read, so CLERK is still shown with no row behind it.
    Exec("DELETE FROM USERINFO WHERE USERNAME = 'CLERK'");
    Select(window.lstUsers, {"CLERK"});
    // Yes to the question, then OK to the failure message.
    prompts.answer(vbYes).answer(vbOK);
    window.btnRemove[0]->click();
    EXPECT_EQ(prompts.messageTexts().last(), "Unable to Remove User/Group " + QString::number(clerk) + ".");
    // A failed removal does not read the list again, so the stale entry remains.
    EXPECT_EQ(Texts(window.lstUsers), (QStringList{"ADMIN", "BOSS", "CLERK"}));
}

TEST_F(UsersWindow, SpaceInAListEditsItsSelectionAndNothingWithoutOne)
{
    frmUsers window;
    ShowActive(window);
    window.lstUsers->setFocus();
    // Clearing the selection leaves the current row in place, so that is reset as well; Space must
    // find neither.
    window.lstUsers->clearSelection();
    window.lstUsers->setCurrentRow(-1);
    QTest::keyClick(window.lstUsers, Qt::Key_Space); // nothing selected: no dialog, no message
    Select(window.lstUsers, {"BOSS"});
    // Set inside the hook, so the last check fails if Space opened no dialog and the expectations
    // in the hook never ran.
    bool opened = false;
    qftest::WhenModal<frmUserInfo>([&](frmUserInfo* d) {
        opened = true;
        ASSERT_TRUE(WaitActive(d));
        EXPECT_EQ(d->txtUserName->text(), "BOSS");
        // BOSS was stored as an administrator in the fixture.
        EXPECT_FALSE(d->btnUserRights->isEnabled()) << "an administrator has no rights to set";
        d->btnClose->click();
    });
    QTest::keyClick(window.lstUsers, Qt::Key_Space);
    EXPECT_TRUE(opened);
}

TEST_F(UsersWindow, ImportAsksForAFileAndReportsTheUsersAdded)
{
    const QString path = home.file("new users.txt");
    // Three entries but two imports: clerk already exists as CLERK and is passed over. eve comes
    // without a password, and as the last entry is written with no line end, which must not lose
    // it.
    qffixture::WriteUserImportFile(path, {{"dora|pw"}, {"clerk"}, {"eve", qffixture::LineEnd::None}});
    frmUsers window;
    prompts.answerOpenFile(path).answer(vbOK);
    window.btnImport->click();
    // Stops the test here if the count is wrong, because the next line reads the first record by
    // index. The two are the file dialog and the result message.
    ASSERT_EQ(prompts.recorded().size(), 2u);
    const auto& request = std::get<ui::FileDialogRequest>(prompts.recorded()[0].request);
    EXPECT_EQ(request.title, "Import Users");
    EXPECT_EQ(request.filter, "Text Files(*.TXT)|*.TXT|All Files (*.*)|*.*");
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_TRUE(request.mustExist);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"2 User(s) were imported."});
    EXPECT_EQ(window.windowTitle(), "Security");
    // The new names are stored in upper case and appear without reopening the window.
    EXPECT_EQ(Texts(window.lstUsers), (QStringList{"ADMIN", "BOSS", "CLERK", "DORA", "EVE"}));

    // No message answer is queued, because a cancelled file dialog ends the import.
    prompts.answerOpenFile(std::nullopt); // cancelled: nothing else happens
    window.btnImport->click();
}

} // namespace
