// Removing a user or group: its row, its rights rows in every project and its framed id in the
// member lists of groups and security levels, nothing else.
#include "fixtures/central_db_fixture.h"
#include "security/removeuser.h"

namespace {

// Each test fills the central tables through the fixture, calls RemoveUserOrGroup once and reads
// the tables back as rows with their columns joined by "|". One run succeeds, one finds no row for
// the id, and one fails in its last step. The two failing runs queue an answer before the call,
// because the removal then shows a message box.
class RemoveUser : public qftest::CentralDbTest {};

TEST_F(RemoveUser, RowRightsAndMembershipsGo)
{
    AddUser(3, "CLERK", "", 0);
    AddUser(13, "OTHER", "", 0);
    AddUser(20, "TEAM", "", -1, "-5--3--9-");
    // "-13-" and "-31-" contain the digit 3 but not the framed "-3-", so a match on the bare digit
    // would damage this row.
    AddUser(21, "LOOKALIKES", "", -1, "-13--31-");
    AddUser(22, "TWICE", "", -1, "-3--12--3-");
    AddRights(3, "CLAIMS", "1");
    AddRights(3, "POLICIES", "11");
    AddRights(13, "CLAIMS", "1");
    AddLevel(1, 1, "-3-");
    AddLevel(2, 2, "-13-");

    ASSERT_TRUE(qf::RemoveUserOrGroup(3));
    // User 1 is in the table without being added here, so it belongs in each expected list.
    EXPECT_EQ(Rows("SELECT USERID FROM USERINFO ORDER BY USERID"), (QStringList{"1", "13", "20", "21", "22"}));
    EXPECT_EQ(Rows("SELECT USERID, PROJNAME FROM RIGHTSINFO"), QStringList{"13|CLAIMS"});
    EXPECT_EQ(Rows("SELECT MEMBERS FROM USERINFO WHERE USERID >= 20 ORDER BY USERID"),
              (QStringList{"-5--9-", "-13--31-", "-12--3-"}));
    EXPECT_EQ(Rows("SELECT MEMBERS FROM DOCSECINFO ORDER BY LEVELID"), (QStringList{"", "-13-"}));
}

TEST_F(RemoveUser, MissingRowIsReportedAndNothingChanges)
{
    AddRights(7, "CLAIMS", "1");
    prompts.answer(qf::ui::vbOK);
    EXPECT_FALSE(qf::RemoveUserOrGroup(7));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Unable to Remove User/Group 7."});
    EXPECT_EQ(prompts.recorded().back().style, qf::ui::vbExclamation);
    EXPECT_EQ(Rows("SELECT USERID FROM RIGHTSINFO"), QStringList{"7"});
}

TEST_F(RemoveUser, AnAbortedStepTakesBackEveryStepBeforeIt)
{
    AddUser(3, "CLERK", "", 0);
    AddUser(20, "TEAM", "", -1, "-5--3--9-");
    AddRights(3, "CLAIMS", "1");
    // The last step, the security levels' members, cannot run without its table.
    qf::jet::Database::open(qf::SystemDbFile()).dropTable("DOCSECINFO");
    prompts.answer(qf::ui::vbAbort);
    EXPECT_FALSE(qf::RemoveUserOrGroup(3));
    EXPECT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_EQ(Rows("SELECT USERID FROM USERINFO ORDER BY USERID"), (QStringList{"1", "3", "20"}));
    EXPECT_EQ(Rows("SELECT USERID, PROJNAME FROM RIGHTSINFO"), QStringList{"3|CLAIMS"});
    // The id is back in the middle of the list, in its old place, so the member list is restored
    // as it was and not rebuilt.
    EXPECT_EQ(Rows("SELECT MEMBERS FROM USERINFO WHERE USERID = 20"), QStringList{"-5--3--9-"});
}

} // namespace
