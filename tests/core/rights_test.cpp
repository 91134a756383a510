// Effective rights and security levels of the current user, the rights row writer and the
// writer of new user and group rows, against a real central database.
#include "app/login.h"
#include "core/errors.h"
#include "core/rights.h"
#include "fixtures/central_db_fixture.h"
#include <optional>
#include <vector>

namespace {

using namespace qf;
using qf::ui::vbAbort;

// Computed rights strings are 25 characters long, so expected values are written as a short prefix
// plus this filling, such as "1010" + Zeros(21).
QString Zeros(int n) { return QString(n, QLatin1Char('0')); }

// Rights rows are matched by project name and security levels by project ID, so the tests set
// both. User 7 appears in member lists as "-7-".
class Rights : public qftest::CentralDbTest {
protected:
    static constexpr qint32 kUser = 7;
    static constexpr qint32 kProject = 40;

    // Sets the session records directly, without a login, and with the administrator flag off so
    // that the rights are really computed. LoadCurrentUserRights has to be called afterwards.
    void OpenAsUser(const QString& projName)
    {
        CurrentUser = {QStringLiteral("CLERK"), kUser, false};
        CurrentProject.gProjName = projName;
        CurrentProject.gProjID = kProject;
    }
};

TEST_F(Rights, EffectiveRightsAreTheOwnRowOrTheGroupRows)
{
    // Groups are rows of USERINFO like users. The member list holds user IDs, each framed by its
    // own dashes.
    struct Group {
        const char* members;
        std::optional<QString> rights; // its row in the project; none: no row
    };
    struct Case {
        const char* what;
        std::optional<QString> own;
        std::vector<Group> groups;
        QString expected;
    };
    // The own row and the group rows follow different rules. "0000X0" as the own row grants
    // position 5, since a character other than 0 counts there, while "0000X1" in a group row
    // grants position 6 alone. The results are joined by OR: "1", "01" and "001" give "111" and 22
    // zeros.
    const Case cases[] = {
        {"no rows at all", std::nullopt, {}, Zeros(25)},
        {"a short own row is filled with 0", "1010", {}, "1010" + Zeros(21)},
        {"an empty own row grants nothing", "", {}, Zeros(25)},
        {"a long own row is cut after 25", QString(30, '1'), {}, QString(25, '1')},
        {"a blank in the own row grants", "0000 ", {}, "00001" + Zeros(20)},
        {"a letter in the own row grants", "0000X0", {}, "00001" + Zeros(20)},
        {"a letter in a group row grants nothing", std::nullopt, {{"-7-", "0000X1"}}, "000001" + Zeros(19)},
        {"a group row is trimmed before it is read", std::nullopt, {{"-7-", "  01"}}, "01" + Zeros(23)},
        {"one group's row alone", std::nullopt, {{"-7-", "01"}}, "01" + Zeros(23)},
        {"own row OR two groups", "1", {{"-7-", "01"}, {"-3--7-", "001"}}, "111" + Zeros(22)},
        {"a group cannot take a right away", "11", {{"-7-", "00"}}, "11" + Zeros(23)},
        {"a group without a row adds nothing", "1", {{"-7-", std::nullopt}}, "1" + Zeros(24)},
        {"only the exact id is a member", std::nullopt, {{"-17-", "1"}, {"-70-", "01"}, {"-3--7-", "001"}}, "001" + Zeros(22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied for each case, or rows of the previous case would add their
        // rights. User 1 is spared.
        Exec("DELETE FROM RIGHTSINFO");
        Exec("DELETE FROM USERINFO WHERE USERID > 1");
        if (c.own) AddRights(kUser, "PROJ", *c.own);
        // Group IDs start at 101, clear of user 7 and of user 8, who gets a row below.
        qint32 id = 100;
        for (const Group& g : c.groups) {
            ++id;
            AddUser(id, QStringLiteral("GROUP %1").arg(id), "", -1, g.members);
            if (g.rights) AddRights(id, "PROJ", *g.rights);
        }
        // Rows of another project and another user must not count.
        AddRights(kUser, "OTHER", QString(25, '1'));
        AddRights(kUser + 1, "PROJ", QString(25, '1'));
        OpenAsUser("PROJ");
        LoadCurrentUserRights();
        EXPECT_EQ(CurrentRights.gRights, c.expected);
    }
}

TEST_F(Rights, AGroupInsideAGroupPassesNothingOn)
{
    // User 7 is in group 20, and group 20 is in group 21. The right and the level belong to group
    // 21, so they would show up only if membership were followed through two steps.
    AddUser(20, "INNER", "", -1, "-7-");
    AddUser(21, "OUTER", "", -1, "-20-");
    AddRights(21, "PROJ", "1");
    AddLevel(5, kProject, "-21-");
    OpenAsUser("PROJ");
    LoadCurrentUserRights();
    EXPECT_EQ(CurrentRights.gRights, Zeros(25));
    EXPECT_EQ(CurrentRights.gSecLevels, "");
}

TEST_F(Rights, RowsAreFoundByProjectNameIgnoringCase)
{
    AddRights(kUser, "Proj One", "1");
    OpenAsUser("PROJ ONE");
    LoadCurrentUserRights();
    EXPECT_EQ(CurrentRights.gRights, "1" + Zeros(24));
}

// A project name holding LIKE's pattern characters must find only its own rows.
TEST_F(Rights, ANameWithPatternCharactersMatchesOnlyItself)
{
    // The project that is opened, the project the single rights row belongs to, and whether that
    // row must be found.
    struct Case {
        const char* open;
        const char* rowOf;
        bool picksUp;
    };
    // Read as LIKE patterns, the first five names would match the row beside them. The others must
    // find themselves, which a raw "A[1]" would not do, since as a pattern it matches A1. "[A" has
    // an unclosed bracket and must not raise an error either.
    const Case cases[] = {
        {"A[1]", "A1", false},  {"AB*", "ABC", false},  {"A?C", "ABC", false}, {"A#", "A1", false},
        {"A[!B]", "AC", false}, {"A[1]", "A[1]", true}, {"AB*", "ab*", true},  {"A?C", "A?C", true},
        {"A#", "A#", true},     {"[A", "[A", true},     {"A]", "A]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.open) + " / row of " + c.rowOf);
        Exec("DELETE FROM RIGHTSINFO");
        AddRights(kUser, c.rowOf, "1");
        OpenAsUser(c.open);
        LoadCurrentUserRights();
        // The row "1" grants position 1, which is the position of rightViewDocuments.
        EXPECT_EQ(HasRight(CurrentRights.gRights, rightViewDocuments), c.picksUp);
        EXPECT_TRUE(prompts.recorded().empty());
    }
}

TEST_F(Rights, SecurityLevelsOfTheUserAndTheGroupsInTheProject)
{
    AddUser(20, "TEAM", "", -1, "-7-");
    AddLevel(11, kProject, "-7-");
    AddLevel(12, kProject, "-20-");
    AddLevel(13, kProject, "-20--7-"); // the user and the group: listed twice
    AddLevel(14, kProject + 1, "-7-"); // another project
    AddLevel(15, kProject, "-17-");
    OpenAsUser("PROJ");
    // An earlier value that must be replaced, not appended to.
    CurrentRights.gSecLevels = "-99-";
    LoadCurrentUserRights();
    // The user's own levels come first, 11 and 13, then those of group 20, 12 and 13. Level 14
    // belongs to project 41, and "-17-" does not contain "-7-".
    EXPECT_EQ(CurrentRights.gSecLevels, "-11--13--12--13-");
}

TEST_F(Rights, AnAdministratorKeepsWhatWasThere)
{
    // These rows would change both strings if they were computed for an administrator.
    AddRights(1, "PROJ", "0");
    AddLevel(11, kProject, "-1-");
    CurrentUser = {QStringLiteral("ADMIN"), 1, true};
    CurrentProject.gProjName = "PROJ";
    CurrentProject.gProjID = kProject;
    // "10X" cannot come out of the computation, which yields 25 characters of 0 and 1, so finding
    // it afterwards proves that nothing was recomputed.
    CurrentRights = {QStringLiteral("10X"), QStringLiteral("-3-")};
    LoadCurrentUserRights();
    EXPECT_EQ(CurrentRights.gRights, "10X");
    EXPECT_EQ(CurrentRights.gSecLevels, "-3-");

    // Administrators pass every test; others need the position granted.
    EXPECT_TRUE(UserHasRight(rightTagForMigration));
    // The same "10X" is now tested as an ordinary user, where just position 1 holds a 1.
    CurrentUser.gUserAdmin = false;
    EXPECT_TRUE(UserHasRight(rightViewDocuments));
    EXPECT_FALSE(UserHasRight(rightDeleteDocuments));
    EXPECT_FALSE(UserHasRight(rightViewAnnotations));  // "X" is not "1" once computed
    EXPECT_FALSE(UserHasRight(rightAlterIndexValues)); // beyond the string's end
}

TEST_F(Rights, AnAbortedComputationLeavesNoRightsAndNoEarlierLevels)
{
    OpenAsUser("PROJ");
    // Starting from full rights shows that a failed computation takes them away: the result is 25
    // zeros, not the rights of the project opened before.
    CurrentRights = {QString(25, '1'), QStringLiteral("-99-")};
    LoseCentralDb();
    prompts.answer(vbAbort);
    LoadCurrentUserRights();
    EXPECT_EQ(CurrentRights.gRights, Zeros(25));
    EXPECT_EQ(CurrentRights.gSecLevels, "");
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts().first().startsWith("Error 3024: "));
}

TEST_F(Rights, SaveInsertsARowThenUpdatesTheSameRow)
{
    EXPECT_TRUE(SaveUserProjectRights("1010", 5, "PROJ"));
    EXPECT_EQ(Rows("SELECT USERID, PROJNAME, PROJRIGHTS FROM RIGHTSINFO"), QStringList{"5|PROJ|1010"});
    // The lower-case name must find the row just inserted. It changes PROJRIGHTS alone, so
    // PROJNAME keeps its first spelling.
    EXPECT_TRUE(SaveUserProjectRights("0101", 5, "proj"));
    EXPECT_EQ(Rows("SELECT USERID, PROJNAME, PROJRIGHTS FROM RIGHTSINFO"), QStringList{"5|PROJ|0101"});
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(Rights, SaveWritesOnlyTheFirstMatchingRow)
{
    // Two rows for the same user and project, then another user and two longer names starting with
    // PROJ. Only the first row may change.
    AddRights(5, "PROJ", "A");
    AddRights(5, "PROJ", "B");
    AddRights(6, "PROJ", "C");
    AddRights(5, "PROJX", "D");
    AddRights(5, "PROJ1", "E");
    EXPECT_TRUE(SaveUserProjectRights("1", 5, "PROJ"));
    // The query has no ORDER BY; the expected rows stand in the order they were added.
    EXPECT_EQ(Rows("SELECT USERID, PROJNAME, PROJRIGHTS FROM RIGHTSINFO"),
              (QStringList{"5|PROJ|1", "5|PROJ|B", "6|PROJ|C", "5|PROJX|D", "5|PROJ1|E"}));
}

TEST_F(Rights, SaveForANameWithPatternCharactersAddsItsOwnRow)
{
    // As a pattern, "PROJ#" or "PROJ*" would match this row and overwrite it. Each save has to
    // insert a row of its own instead.
    AddRights(5, "PROJ1", "0");
    EXPECT_TRUE(SaveUserProjectRights("1", 5, "PROJ#"));
    EXPECT_TRUE(SaveUserProjectRights("11", 5, "PROJ*"));
    EXPECT_EQ(Rows("SELECT USERID, PROJNAME, PROJRIGHTS FROM RIGHTSINFO"), (QStringList{"5|PROJ1|0", "5|PROJ#|1", "5|PROJ*|11"}));
}

TEST_F(Rights, SaveOfARowTheTableRefusesSaysSoOrLogsIt)
{
    // PROJNAME may not be empty: the insert adds no row.
    prompts.answer(ui::vbOK);
    EXPECT_FALSE(SaveUserProjectRights("1", 5, ""));
    ASSERT_EQ(prompts.recorded().size(), 1u);
    EXPECT_EQ(prompts.recorded()[0].text, "Unable to update user rights.");
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbInformation);

    prompts.reset();
    {
        // The same refusal without a user present: the result is still false, but the text goes to
        // the error log and no prompt appears.
        UnattendedScope unattended;
        EXPECT_FALSE(SaveUserProjectRights("1", 5, ""));
    }
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_TRUE(ErrorLog().contains("\tError -1001: Unable to update user rights.\r\n")) << ErrorLog().constData();
    EXPECT_TRUE(Rows("SELECT * FROM RIGHTSINFO").isEmpty());
}

TEST_F(Rights, SaveAbortedOnAnErrorIsFalse)
{
    LoseCentralDb();
    prompts.answer(vbAbort);
    EXPECT_FALSE(SaveUserProjectRights("1", 5, "PROJ"));
    EXPECT_EQ(prompts.messageTexts().size(), 1);
}

TEST_F(Rights, AddGivesTheNextUserId)
{
    struct Case {
        std::vector<qint32> present;
        qint32 expected;
    };
    // The new ID is the highest one plus 1, and gaps are not reused: 1, 2 and 9 give 10. The order
    // of the rows does not matter, and an empty table gives 1.
    const Case cases[] = {{{}, 1}, {{1}, 2}, {{1, 2, 9}, 10}, {{9, 2}, 10}};
    for (const Case& c : cases) {
        // Removes user 1 as well, so the first case really has no rows. It also removes the
        // previous NEWCOMER, whose name would otherwise be refused as taken.
        Exec("DELETE FROM USERINFO");
        for (qint32 id : c.present) AddUser(id, QStringLiteral("U%1").arg(id), "", 0);
        EXPECT_EQ(AddUserOrGroup("NEWCOMER", "", 0, "", true), c.expected);
        EXPECT_EQ(Rows(QStringLiteral("SELECT USERID FROM USERINFO WHERE USERNAME = 'NEWCOMER'")),
                  QStringList{QString::number(c.expected)});
    }
}

TEST_F(Rights, AddStoresTheRowWithTheHashedPassword)
{
    const qint32 id = AddUserOrGroup("JONES", "PW 9", 0, "", true);
    ASSERT_EQ(id, 2);
    EXPECT_EQ(Rows("SELECT USERNAME, USERADMIN, MEMBERS, USERID FROM USERINFO WHERE USERID = 2"), QStringList{"JONES|0||2"});
    const QStringList stored = Rows("SELECT PASSWORD FROM USERINFO WHERE USERID = 2");
    ASSERT_EQ(stored.size(), 1);
    // The plain password must not appear in the stored text, and the login below shows that the
    // stored form can still be checked against it.
    EXPECT_FALSE(stored[0].contains("PW 9"));
    EXPECT_EQ(VerifyLogin("JONES", "PW 9"), LoginAccepted);
    // A successful login also fills CurrentUser, here with the ID just given out.
    EXPECT_EQ(CurrentUser.gUserID, 2);

    // A group is stored with USERADMIN -1, and its empty password stays empty in the row. Logging
    // in under its name is answered as if no such user existed.
    EXPECT_EQ(AddUserOrGroup("VIEW PROJ", "", -1, "-2-", false), 3);
    EXPECT_EQ(Rows("SELECT USERNAME, USERADMIN, MEMBERS, PASSWORD FROM USERINFO WHERE USERID = 3"),
              QStringList{"VIEW PROJ|-1|-2-|"});
    EXPECT_EQ(VerifyLogin("VIEW PROJ", ""), LoginNoSuchUser);
}

TEST_F(Rights, AddRefusesANameThatIsTakenAndOnlyThat)
{
    // Two users and a group. Groups share the names with users, so "abc" is refused as well.
    AddUser(2, "SMITH", "", 0);
    AddUser(3, "AB1", "", 0);
    AddUser(4, "ABC", "", -1);
    struct Case {
        const char* name;
        bool interactive;
        bool taken;
    };
    // Taken names are compared without regard to case. The pattern names would match AB1 or ABC
    // under LIKE but are free, so each one adds a row, which stays for the cases after it.
    const Case cases[] = {
        {"smith", true, true}, {"SMITH", false, true}, {"abc", false, true},    {"AB#", true, false},
        {"AB*", false, false}, {"A?C", false, false},  {"[A]B1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.reset();
        // An answer is prepared just for the case that should prompt.
        if (c.taken && c.interactive) prompts.answer(ui::vbOK);
        const qint32 before = static_cast<qint32>(Rows("SELECT USERID FROM USERINFO").size());
        const qint32 id = AddUserOrGroup(c.name, "", 0, "", c.interactive);
        const qint32 after = static_cast<qint32>(Rows("SELECT USERID FROM USERINFO").size());
        if (c.taken) {
            EXPECT_EQ(id, 0);
            EXPECT_EQ(after, before);
            if (c.interactive) {
                ASSERT_EQ(prompts.recorded().size(), 1u);
                EXPECT_EQ(prompts.recorded()[0].text, QStringLiteral("The name %1 is already in use.").arg(c.name));
                EXPECT_EQ(prompts.recorded()[0].style, ui::vbInformation);
            }
        } else {
            // The highest ID at the start is 4, so an added row must get a larger one.
            EXPECT_GT(id, 4);
            EXPECT_EQ(after, before + 1);
        }
        // Without interaction there is no prompt, whether the name was refused or added.
        if (!c.interactive) {
            EXPECT_TRUE(prompts.recorded().empty());
        }
    }
}

TEST_F(Rights, AddOnAnErrorAsksOnlyWhenInteractive)
{
    LoseCentralDb();
    // The non-interactive call reports the failure by returning 0 alone; the interactive one below
    // asks first and returns 0 after Abort.
    EXPECT_EQ(AddUserOrGroup("ALL PROJ", "", -1, "", false), 0);
    EXPECT_TRUE(prompts.recorded().empty());

    prompts.answer(vbAbort);
    EXPECT_EQ(AddUserOrGroup("JONES", "", 0, "", true), 0);
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts().first().startsWith("Error 3024: "));
}

TEST(RightsString, APositionIsGrantedOnlyByA1There)
{
    struct Case {
        const char* rights;
        int position;
        bool granted;
    };
    // Positions count from 1, so 0 is outside even for "11", and a position past the end is not
    // granted. Unlike the reading of a user's own row, an X does not count here.
    const Case cases[] = {{"1", 1, true}, {"1", 2, false}, {"01", 2, true}, {"0X", 2, false}, {"", 1, false}, {"11", 0, false}};
    for (const Case& c : cases) EXPECT_EQ(HasRight(c.rights, c.position), c.granted) << c.rights << " @" << c.position;
    EXPECT_EQ(DashId(70), "-70-");
}

} // namespace

namespace {

TEST(DashIdLists, TheFramedIdIsFoundAndItsFirstOccurrenceTakenOut)
{
    struct Case {
        const char* list;
        qint32 id;
        bool has;
        const char* without;
    };
    // Since every ID has both of its dashes, "-3-" is not found in "-13-" or "-31-". Taking it out
    // of "-5--3--9-" leaves the neighbours' own dashes, "-5--9-". With a duplicate, "-3--4--3-"
    // keeps its second 3.
    const Case cases[] = {
        {"-5--3--9-", 3, true, "-5--9-"},
        {"-12--3-", 3, true, "-12-"},
        {"-13-", 3, false, "-13-"},
        {"-31-", 3, false, "-31-"},
        {"-3-", 3, true, ""},
        {"-3--4--3-", 3, true, "-4--3-"},
        {"", 3, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(qf::DashIdListHas(c.list, c.id), c.has);
        EXPECT_EQ(qf::DashIdListWithout(c.list, c.id), c.without);
    }
    // Neighbouring IDs do not share a dash, which gives the double dash between them. An empty
    // list gives an empty text, not a single dash.
    EXPECT_EQ(qf::DashIdList({3, 7}), "-3--7-");
    EXPECT_EQ(qf::DashIdList({}), "");
}

} // namespace
