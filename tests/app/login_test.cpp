// The login check against USERINFO (each result and what it does to CurrentUser), its errors,
// and the login dialog's remembered name and failure messages.
#include "app/login.h"
#include "core/errors.h"
#include "fixtures/central_db_fixture.h"
#include <QFile>

namespace {

using namespace qf;
using qf::ui::vbAbort;
using qf::ui::vbIgnore;

// Seeds a central database with users of several kinds, calls VerifyLogin, and checks the returned
// result together with what is left in CurrentUser. ADMIN, id 1, is not added here: the cases
// count on the base class providing it. The error tests take the database away before the call,
// then either queue an answer for each expected message box or run unattended, where no box may
// appear. The two LoginName tests need no database and look only at the remembered name and the
// failure texts.
class Login : public qftest::CentralDbTest {
protected:
    void SetUp() override
    {
        CentralDbTest::SetUp();
        AddUser(2, "SMITH", "PW 1", 0);
        // The group has an empty password, so the case that logs in as CLERKS with "" would match
        // on the password. Its refusal can come only from the row being a group.
        AddUser(3, "CLERKS", "", -1, "-2-");
        AddUser(4, "EMPTY", "", 0);
        // The 2 is neither 0 nor 1, so treating each nonzero value as administrator would fail the
        // AUDITOR case.
        AddUser(5, "AUDITOR", "AUD", 2);
    }
};

TEST_F(Login, ResultsAndTheUserTheyLogIn)
{
    struct Case {
        const char* name;
        const char* password;
        LoginResult result;
        // Stays nullptr for refused logins; the loop reads it only when the result is
        // LoginAccepted.
        const char* storedName; // CurrentUser after an accepted login
        qint32 id;
        bool admin;
    };
    // Names match whatever their case, passwords only exactly: "pw 1" and "PW 12" both fail
    // against "PW 1". The name with quotes must be looked up as one plain text. Spliced into the
    // query it would find ADMIN's row, and SECRET would then be accepted.
    const Case cases[] = {
        {"ADMIN", "SECRET", LoginAccepted, "ADMIN", 1, true},
        {"admin", "SECRET", LoginAccepted, "ADMIN", 1, true}, // the stored name, not the typed one
        {"SMITH", "PW 1", LoginAccepted, "SMITH", 2, false},
        {"EMPTY", "", LoginAccepted, "EMPTY", 4, false},
        {"AUDITOR", "AUD", LoginAccepted, "AUDITOR", 5, false}, // only USERADMIN 1 is an administrator
        {"SMITH", "pw 1", LoginWrongPassword, nullptr, 0, false},
        {"SMITH", "PW 12", LoginWrongPassword, nullptr, 0, false},
        {"ADMIN", "", LoginWrongPassword, nullptr, 0, false},
        {"NOBODY", "SECRET", LoginNoSuchUser, nullptr, 0, false},
        {"", "", LoginNoSuchUser, nullptr, 0, false},
        {"CLERKS", "", LoginNoSuchUser, nullptr, 0, false}, // a group never logs in
        {"X' OR USERNAME = 'ADMIN", "SECRET", LoginNoSuchUser, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.password);
        // These values belong to no seeded user, so a refused login that touched the record shows
        // up. The flag starts as true so that accepting SMITH has to clear it.
        CurrentUser = {QStringLiteral("BEFORE"), 99, true};
        EXPECT_EQ(VerifyLogin(c.name, c.password), c.result);
        if (c.result == LoginAccepted) {
            EXPECT_EQ(CurrentUser.gUserName, c.storedName);
            EXPECT_EQ(CurrentUser.gUserID, c.id);
            EXPECT_EQ(CurrentUser.gUserAdmin, c.admin);
        } else {
            EXPECT_EQ(CurrentUser.gUserName, "BEFORE");
            EXPECT_EQ(CurrentUser.gUserID, 99);
            EXPECT_TRUE(CurrentUser.gUserAdmin);
        }
    }
    // A refusal by itself opens no box.
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(Login, AnErrorIsReportedAndEndsByTheAnswer)
{
    LoseCentralDb();
    struct Case {
        std::vector<ui::MsgAnswer> answers;
        LoginResult result;
    };
    // One answer is used up by each error. With Ignore, Abort the check goes past the first error
    // and ends at the second, so two messages are expected.
    const Case cases[] = {
        {{vbAbort}, LoginError},
        // Ignored opens go on; an ignored test of whether a row was found decides "no such user".
        {{vbIgnore, vbIgnore, vbIgnore}, LoginNoSuchUser},
        {{vbIgnore, vbAbort}, LoginError},
    };
    for (const Case& c : cases) {
        // Clears the previous case's messages, as the count below is compared with this case's
        // answers alone.
        prompts.reset();
        for (ui::MsgAnswer a : c.answers) prompts.answer(a);
        CurrentUser = {QStringLiteral("BEFORE"), 99, false};
        EXPECT_EQ(VerifyLogin("ADMIN", "SECRET"), c.result);
        // An ASSERT, because the next line takes the first message and the list must not be empty.
        ASSERT_EQ(prompts.messageTexts().size(), static_cast<qsizetype>(c.answers.size()));
        EXPECT_TRUE(prompts.messageTexts().first().startsWith("Error 3024: ")) << prompts.messageTexts().first().toStdString();
        EXPECT_EQ(CurrentUser.gUserName, "BEFORE");
    }
}

TEST_F(Login, UnattendedAnErrorIsLoggedAndFailsTheCheck)
{
    LoseCentralDb();
    UnattendedScope unattended;
    EXPECT_EQ(VerifyLogin("ADMIN", "SECRET"), LoginError);
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_TRUE(ErrorLog().contains("Error 3024: ")) << ErrorLog().constData();
}

TEST(LoginName, ProposesAdminUntilANameIsRemembered)
{
    qftest::TempHome home;
    EXPECT_EQ(DefaultLoginName(), "ADMIN");
    RememberLoginName("SMITH");
    EXPECT_EQ(DefaultLoginName(), "SMITH");
    // Opened without text mode, so the bytes are compared as they are on disk, CR LF line ends
    // included.
    QFile ini(home.file("ZRB.INI"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("[LOGIN]\r\nDEFAULTNAME=SMITH\r\n"));
}

TEST(LoginName, FailureMessages)
{
    struct Case {
        LoginResult result;
        const char* name;
        const char* text;
        int style;
    };
    // An empty name is put in as it is, which leaves two blanks after "User".
    const Case cases[] = {
        {LoginNoSuchUser, "SMITH", "User SMITH could not be located.", ui::vbInformation},
        {LoginNoSuchUser, "", "User  could not be located.", ui::vbInformation},
        {LoginWrongPassword, "SMITH", "Invalid Password", ui::vbInformation},
        {LoginError, "SMITH", "An error occurred while verifying your login.", ui::vbExclamation},
    };
    for (const Case& c : cases) {
        const LoginMessage m = LoginFailureMessage(c.result, c.name);
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.style, c.style) << c.text;
    }
}

} // namespace
