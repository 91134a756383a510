// A user's own password change against USERINFO: the check of the current password, the store
// of the new one in its one-way form, the cleaning and comparison on OK, and the failures.
#include "app/changepassword.h"
#include "app/login.h"
#include "core/helpers.h"
#include "fixtures/central_db_fixture.h"

namespace {

using namespace qf;
using Outcome = PasswordChangeOutcome;

// Changes passwords through the session procedures and then reads the result back from the central
// database in two ways: by logging in and by looking at the stored column. SetUp adds SMITH as
// user 2 beside the ADMIN row, user 1, that the fixture creates. Message boxes are answered from
// the prompts script, so a test that expects boxes must queue its answers before the call.
class PasswordChangeTest : public qftest::CentralDbTest {
protected:
    void SetUp() override
    {
        CentralDbTest::SetUp();
        AddUser(2, "SMITH", "OLD 1", 0);
    }
    // value(0) gives an empty string when the query finds no row, so a missing user fails the
    // comparison instead of indexing past the end.
    QString Stored(qint32 id) { return Rows(QStringLiteral("SELECT PASSWORD FROM USERINFO WHERE USERID = %1").arg(id)).value(0); }
};

TEST_F(PasswordChangeTest, OkCleansChecksComparesAndStores)
{
    struct Case {
        const char* current;
        const char* newTyped;
        const char* confirm;
        Outcome outcome;
        const char* loginPassword; // the password SMITH logs in with afterwards
        const char* shownNew;      // txtPassword(0) after OK
    };
    // In the WrongCurrent row the new password is expected back as typed, "new" and not "NEW": the
    // current password is checked first and the new one is not cleaned once that fails. "OLD1"
    // fails against "OLD 1" because cleaning keeps blanks.
    const Case cases[] = {
        {"old 1", "new-2", "NEW2", Outcome::Changed, "NEW2", "NEW2"},    // cleaned before comparing
        {"OLD 1", "", "", Outcome::Changed, "", ""},                     // an empty password is a password
        {"OLD 1", "OLD 1", "old 1", Outcome::Changed, "OLD 1", "OLD 1"}, // the same one again
        {"OLD1", "new", "new", Outcome::WrongCurrent, "OLD 1", "new"},   // the blank counts
        {"old 1", "abc", "abd", Outcome::Mismatch, "OLD 1", "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " -> " + c.newTyped + " / " + c.confirm);
        // Puts the starting password back for each case, since a Changed case before it has
        // replaced the row.
        Exec(QStringLiteral("UPDATE USERINFO SET PASSWORD = %1 WHERE USERID = 2").arg(SqlText(EncodePassword("OLD 1"))));
        const PasswordChange change = ChangeOwnPassword(2, c.current, c.newTyped, c.confirm);
        EXPECT_EQ(change.outcome, c.outcome);
        EXPECT_EQ(change.currentCleaned, CleanName(c.current));
        EXPECT_EQ(change.newCleaned, c.shownNew);
        // After a refusal the old password must still log in; after a change, the cleaned new one,
        // such as NEW2 for "new-2".
        EXPECT_EQ(VerifyLogin("SMITH", c.loginPassword), LoginAccepted);
        EXPECT_TRUE(Stored(2).startsWith("$argon2id$")) << "stored only in its one-way form";
        EXPECT_TRUE(PasswordMatches("SECRET", Stored(1))) << "ADMIN's row is left alone";
    }
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(PasswordChangeTest, AMissingUserIsReportedAndNothingPasses)
{
    // One answer for each of the two calls below, as both report the missing user in a box of
    // their own.
    prompts.answer(ui::vbOK).answer(ui::vbOK);
    EXPECT_FALSE(CheckUserPassword(0, ""));
    EXPECT_FALSE(SetUserPassword(7, "X"));
    EXPECT_EQ(prompts.messageTexts(), QStringList({"Unable to locate User ID 0.", "Unable to locate User ID 7."}));
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbInformation);
}

TEST_F(PasswordChangeTest, AnErrorNeverPassesTheCheckNorReadsAsStored)
{
    LoseCentralDb();
    // Ignore continues after an error, so it is tried beside Abort: neither answer may turn a
    // failed lookup into a true result.
    for (ui::MsgAnswer answer : {ui::vbAbort, ui::vbIgnore}) {
        SCOPED_TRACE(int(answer));
        // Clears the previous round's boxes, so that the count of 2 below covers this round alone.
        prompts.reset();
        prompts.answer(answer).answer(answer);
        EXPECT_FALSE(CheckUserPassword(1, "SECRET"));
        EXPECT_FALSE(SetUserPassword(1, "NEW"));
        ASSERT_EQ(prompts.messageTexts().size(), 2);
        for (const QString& text : prompts.messageTexts()) EXPECT_TRUE(text.startsWith("Error ")) << qPrintable(text);
    }
}

TEST_F(PasswordChangeTest, MessagesOfTheOutcomes)
{
    struct Case {
        Outcome outcome;
        const char* text;
        int style;
    };
    const Case cases[] = {
        {Outcome::WrongCurrent, "The password you have entered is incorrect.", ui::vbInformation},
        {Outcome::Mismatch, "The confirmed password does not match the new password you have entered.", ui::vbInformation},
        {Outcome::Changed, "Your password was successfully changed.", ui::vbInformation},
        {Outcome::NotStored, "Unable to change password.", ui::vbExclamation},
    };
    // NotStored is the one outcome with the exclamation style; the ordinary refusals and the
    // success use the information style.
    for (const Case& c : cases) {
        EXPECT_EQ(MessageFor(c.outcome).text, c.text);
        EXPECT_EQ(MessageFor(c.outcome).style, c.style);
    }
}

} // namespace
