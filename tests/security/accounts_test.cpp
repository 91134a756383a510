// The users and groups as the security windows read and store them: the two lists, one user's
// name and flag, a rewritten row with or without a new password, and a group's members.
#include "core/password.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "security/accounts.h"

namespace {

using namespace qf;
using qf::ui::vbOK;

// Checks how users and groups, which share the table USERINFO, are listed, read, rewritten and
// divided into group members. The USERADMIN flag tells them apart: 0 is a user, 1 an administrator
// and a negative value a group. Names turns a list into sorted NAME=id texts, so the order of the
// lists is not tested. Tests look at the stored rows through SQL, and a call that should show a
// message needs its answer queued first.
QStringList Names(const std::vector<ListEntry>& entries)
{
    QStringList names;
    for (const ListEntry& e : entries) names << e.name + QLatin1Char('=') + QString::number(e.id);
    names.sort();
    return names;
}

class Accounts : public qftest::CentralDbTest {
protected:
    // Reads the column directly because LoadUserInfo does not hand out the password. An id without
    // a row gives an empty string.
    QString StoredPasswordOf(qint32 id)
    {
        return Rows(QStringLiteral("SELECT PASSWORD FROM USERINFO WHERE USERID = ") + QString::number(id)).value(0);
    }
};

TEST_F(Accounts, UsersAndAdministratorsAreUsersAndEveryNegativeFlagAGroup)
{
    const qint32 clerk = qffixture::AddUser("CLERK", "PW");
    const qint32 boss = qffixture::AddUser("BOSS", "PW", true);
    const qint32 staff = qffixture::AddGroup("STAFF", {clerk});
    // A flag of -2 goes in by plain SQL. A test for -1 alone would leave ODD out of the groups.
    Exec("INSERT INTO USERINFO (USERNAME, PASSWORD, USERADMIN, MEMBERS, USERID) VALUES ('ODD', '', -2, '', 20)");
    const UserAndGroupRows rows = LoadUserAndGroupRows();
    // ADMIN with id 1 is already in the fixture's database, so it appears in the lists without
    // being added here.
    EXPECT_EQ(Names(rows.users), (QStringList{"ADMIN=1", "BOSS=" + QString::number(boss), "CLERK=" + QString::number(clerk)}));
    EXPECT_EQ(Names(rows.groups), (QStringList{"ODD=20", "STAFF=" + QString::number(staff)}));
}

TEST_F(Accounts, LoadUserInfoGivesNameAndFlagButNeverThePassword)
{
    const qint32 boss = qffixture::AddUser("BOSS", "PW", true);
    const std::optional<UserInfo> info = LoadUserInfo(boss);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "BOSS");
    EXPECT_EQ(info->userAdmin, 1);

    EXPECT_FALSE(LoadUserInfo(0)); // a new user: nothing read, nothing shown
    // Queued after the call for id 0, which must stay silent; the message list below may hold just
    // the text for 99.
    prompts.answer(vbOK);
    EXPECT_FALSE(LoadUserInfo(99));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Unable to locate User ID 99."});
}

TEST_F(Accounts, AnUntouchedPasswordKeepsTheStoredHashAndANewOneReplacesIt)
{
    const qint32 clerk = qffixture::AddUser("CLERK", "OLD");
    const QString before = StoredPasswordOf(clerk);

    // nullopt means the password was not touched. The flag changes to 1 in the same call, which
    // proves that the row was written while the hash stayed.
    ASSERT_TRUE(UpdateUserOrGroup(clerk, "CLERK", std::nullopt, 1, ""));
    EXPECT_EQ(StoredPasswordOf(clerk), before) << "the hash is kept byte for byte";
    EXPECT_EQ(Rows("SELECT USERADMIN FROM USERINFO WHERE USERNAME = 'CLERK'"), QStringList{"1"});

    ASSERT_TRUE(UpdateUserOrGroup(clerk, "CLERK", QString("NEW"), 0, ""));
    EXPECT_TRUE(PasswordMatches("NEW", StoredPasswordOf(clerk)));
    EXPECT_FALSE(PasswordMatches("OLD", StoredPasswordOf(clerk)));
    EXPECT_FALSE(StoredPasswordOf(clerk).contains("NEW")) << "never readable";

    // A null QString inside the optional still counts as a new password, the empty one. Treating
    // it like nullopt would leave NEW valid after the user cleared the boxes.
    ASSERT_TRUE(UpdateUserOrGroup(clerk, "CLERK", QString(), 0, ""));
    EXPECT_TRUE(PasswordMatches("", StoredPasswordOf(clerk))) << "cleared boxes store the empty password";
    EXPECT_FALSE(PasswordMatches("NEW", StoredPasswordOf(clerk)));

    const qint32 group = qffixture::AddGroup("STAFF", {});
    ASSERT_TRUE(UpdateUserOrGroup(group, "STAFF", QString(), -1, "-3-"));
    // Rows joins columns with |, so this text means an empty PASSWORD followed by the members -3-.
    EXPECT_EQ(Rows("SELECT PASSWORD, MEMBERS FROM USERINFO WHERE USERNAME = 'STAFF'"), QStringList{"|-3-"});
}

TEST_F(Accounts, ANameTakenByAnotherRowInAnyCaseIsRefusedAndItsOwnIsNot)
{
    const qint32 clerk = qffixture::AddUser("CLERK", "PW");
    qffixture::AddGroup("STAFF", {});
    // ABC is what A[B]C would match if the name check used it as a LIKE pattern, where [B] stands
    // for the letter B. The name must be accepted all the same.
    qffixture::AddUser("ABC", "PW");
    struct Case {
        QString name;
        bool stored;
    };
    // The cases run on one row in this order, so each accepted name is the starting point for the
    // next case.
    const Case cases[] = {
        {"staff", false}, // a group's name, other letter case
        {"Admin", false}, // another user's
        {"CLERK", true},  // its own, unchanged
        {"A[B]C", true},  // pattern characters compare as themselves
        {"CLERK2", true},
    };
    // Follows the name the row should hold. After staff and Admin are refused it is still CLERK;
    // an accepted case moves it on.
    QString current = "CLERK";
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        if (!c.stored) prompts.answer(vbOK);
        EXPECT_EQ(UpdateUserOrGroup(clerk, c.name, std::nullopt, 0, ""), c.stored);
        if (c.stored) {
            current = c.name;
        } else {
            // The message repeats the name as typed, staff and not the stored STAFF.
            EXPECT_EQ(prompts.messageTexts().last(), "The name " + c.name + " is already in use.");
        }
        EXPECT_EQ(Rows("SELECT USERNAME FROM USERINFO WHERE USERID = " + QString::number(clerk)), QStringList{current});
    }
}

TEST_F(Accounts, AMissingRowIsReportedAndNothingIsStored)
{
    prompts.answer(vbOK);
    EXPECT_FALSE(UpdateUserOrGroup(42, "GHOST", QString("PW"), 0, ""));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Unable to Locate UserID 42."});
    // An update of an id that does not exist must not turn into an insert.
    EXPECT_TRUE(Rows("SELECT USERID FROM USERINFO WHERE USERNAME = 'GHOST'").isEmpty());
}

TEST_F(Accounts, AGroupListsExactlyTheUsersItsMembersFrame)
{
    Exec("INSERT INTO USERINFO (USERNAME, PASSWORD, USERADMIN, MEMBERS, USERID) VALUES ('U2', '', 0, '', 2)");
    Exec("INSERT INTO USERINFO (USERNAME, PASSWORD, USERADMIN, MEMBERS, USERID) VALUES ('U12', '', 0, '', 12)");
    // The id 12 contains the digit 2, so a search without the framing hyphens would also make U2 a
    // member.
    Exec("INSERT INTO USERINFO (USERNAME, PASSWORD, USERADMIN, MEMBERS, USERID) VALUES ('G', '', -1, '-12-', 30)");
    Exec("INSERT INTO USERINFO (USERNAME, PASSWORD, USERADMIN, MEMBERS, USERID) VALUES ('OTHER', '', -1, '', 31)");
    const GroupMembers group = LoadGroupMembers(30);
    EXPECT_EQ(group.name, "G");
    EXPECT_EQ(Names(group.members), QStringList{"U12=12"});
    EXPECT_EQ(Names(group.nonMembers), (QStringList{"ADMIN=1", "U2=2"})) << "groups are never listed";

    // Id 0 stands for a group not yet stored: no message, no name, and the three users are offered
    // as non-members.
    const GroupMembers fresh = LoadGroupMembers(0);
    EXPECT_TRUE(fresh.name.isEmpty());
    EXPECT_TRUE(fresh.members.empty());
    EXPECT_EQ(fresh.nonMembers.size(), 3u);

    prompts.answer(vbOK);
    // A group that has disappeared gives the same lists as a new one, with the message as the
    // difference, so the caller still gets users to show.
    const GroupMembers gone = LoadGroupMembers(77);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Unable to locate Group ID 77 to obtain a user list."});
    EXPECT_TRUE(gone.name.isEmpty());
    EXPECT_TRUE(gone.members.empty());
    EXPECT_EQ(gone.nonMembers.size(), 3u);
}

} // namespace
