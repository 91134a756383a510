// The user dialog: a stored password never shown and kept untouched, a new password typed twice,
// the boxes' cleaning and checks, the built-in administrator, and User Rights on a new user.
#include "core/password.h"
#include "security/gui/frmUserInfo.h"
#include "security/gui/frmUserRights.h"
#include "security_window.h"
#include "support/window_checks.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace qf;
using qf::ui::vbOK;
using qf::ui::vbYes;

// Checks what the user dialog shows, refuses and stores, with the PASSWORD column read back
// through Hash and compared with PasswordMatches where the text matters. Open sets UserID before
// LoadUserInfo, and a dialog left without both steps acts as a new user. Type sends key events, so
// the password boxes change the way they do under a user's hands, which matters because untouched
// boxes must keep the old hash.
class UserDialog : public qftest::SecurityWindowTest {
protected:
    // value(0) gives an empty string when no such user exists, so a wrong name fails the
    // comparison instead of crashing.
    QString Hash(const QString& name) { return Rows("SELECT PASSWORD FROM USERINFO WHERE USERNAME = '" + name + "'").value(0); }

    // Typing replaces the box's text, as a user does after entering it.
    static void Type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // The dialog for a stored user, filled and active.
    void Open(frmUserInfo& dialog, qint32 id)
    {
        dialog.UserID = id;
        dialog.LoadUserInfo();
        ShowActive(dialog);
    }
};

TEST_F(UserDialog, AStoredPasswordIsNeverShownAndUntouchedBoxesKeepItsHash)
{
    const qint32 clerk = qffixture::AddUser("CLERK", "SECRET");
    const QString before = Hash("CLERK");
    frmUserInfo dialog;
    Open(dialog, clerk);
    EXPECT_EQ(dialog.txtUserName->text(), "CLERK");
    // Both boxes are checked for the plain password and for the stored hash, since either would
    // give something away on screen.
    for (QLineEdit* box : dialog.txtPassword) {
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(box->text().contains("SECRET"));
        EXPECT_NE(box->text(), before);
    }
    // Changing the flag gives Save something to write, so the row is really updated while the
    // password stays as it was.
    dialog.chkAdmin->setChecked(true);
    dialog.btnSave->click();
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(Hash("CLERK"), before) << "kept byte for byte";
    EXPECT_EQ(Rows("SELECT USERADMIN FROM USERINFO WHERE USERNAME = 'CLERK'"), QStringList{"1"});
}

TEST_F(UserDialog, ANewPasswordTypedInBothBoxesReplacesTheOldOne)
{
    const qint32 clerk = qffixture::AddUser("CLERK", "SECRET");
    struct Case {
        const char* what;
        std::optional<QString> first, second; // nullopt: the box is left untouched
        bool saved;
    };
    // Cleaning upper-cases and drops punctuation but keeps inner spaces: "new.pw" becomes NEWPW,
    // which differs from NEW PW, while "new pw" and "New Pw." both become NEW PW. The saving case
    // has to come last, because the refused ones check that SECRET is still the stored password.
    const Case cases[] = {
        {"one box changed", QString("NEW"), std::nullopt, false},
        {"the two differ", QString("NEW"), QString("OTHER"), false},
        {"case and punctuation aside the same", QString("new.pw"), QString("NEW PW"), false},
        {"typed the same twice, cleaned alike", QString("new pw"), QString("New Pw."), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh dialog for each case, so text typed in one cannot count as a change in the next.
        frmUserInfo dialog;
        Open(dialog, clerk);
        if (c.first) Type(dialog.txtPassword[0], *c.first);
        if (c.second) Type(dialog.txtPassword[1], *c.second);
        // An answer is queued just for the refusals; a successful save shows no message.
        if (!c.saved) prompts.answer(vbOK);
        dialog.btnSave->click();
        EXPECT_EQ(dialog.isHidden(), c.saved);
        if (!c.saved) {
            EXPECT_EQ(prompts.messageTexts().last(), "The password and the confirmed password are not the same.");
            EXPECT_TRUE(PasswordMatches("SECRET", Hash("CLERK"))) << "a refused save stores nothing";
        }
    }
    EXPECT_TRUE(PasswordMatches("NEW PW", Hash("CLERK")));
    EXPECT_FALSE(PasswordMatches("SECRET", Hash("CLERK")));
}

TEST_F(UserDialog, TheBuiltInAdministratorKeepsItsNameAndFlagButNotItsPassword)
{
    frmUserInfo dialog;
    // User 1 is the built-in ADMIN, whose row the later checks read by name and by id.
    Open(dialog, 1);
    EXPECT_FALSE(dialog.txtUserName->isEnabled());
    EXPECT_FALSE(dialog.chkAdmin->isEnabled());
    EXPECT_TRUE(dialog.chkAdmin->isChecked());
    EXPECT_FALSE(dialog.btnUserRights->isEnabled());
    // Typed in lower case and checked below as CHANGED, because passwords are upper-cased before
    // they are hashed.
    for (QLineEdit* box : dialog.txtPassword) Type(box, "changed");
    dialog.btnSave->click();
    EXPECT_TRUE(PasswordMatches("CHANGED", Hash("ADMIN")));
    // The disabled check box must still be saved as 1, or the administrator would lose the flag
    // with a password change.
    EXPECT_EQ(Rows("SELECT USERADMIN FROM USERINFO WHERE USERID = 1"), QStringList{"1"});
}

TEST_F(UserDialog, ANewUserIsCleanedCheckedAndStoredOnceThroughUserRights)
{
    frmUserInfo dialog;
    // Open is not used here: UserID stays 0, which makes this a new user.
    ShowActive(dialog);
    EXPECT_TRUE(dialog.btnUserRights->isEnabled());
    // Ticking the administrator box switches User Rights off at once, before anything is saved;
    // unticking it is needed for the click further down.
    dialog.chkAdmin->setChecked(true);
    EXPECT_FALSE(dialog.btnUserRights->isEnabled());
    dialog.chkAdmin->setChecked(false);

    // Cleans to an empty name, which Save refuses.
    dialog.txtUserName->setText("...");
    prompts.answer(vbOK);
    dialog.btnSave->click();
    EXPECT_EQ(prompts.messageTexts().last(), "Please enter a user name.");

    dialog.txtUserName->setText(" new.clerk ");
    prompts.answer(vbYes);
    qftest::WhenModal<frmUserRights>([](frmUserRights* rights) {
        EXPECT_EQ(rights->windowTitle(), "User Rights");
        rights->btnClose->click();
    });
    // Yes stores the user, then the rights window opens and the hook closes it. Control returns
    // here with the cleaned name in the box and the new id in UserID.
    dialog.btnUserRights->click();
    EXPECT_EQ(prompts.messageTexts().last(), "The User Information must be saved before setting up User Rights.  Continue?");
    EXPECT_FALSE(dialog.isHidden()) << "the user dialog stays open";
    EXPECT_EQ(dialog.txtUserName->text(), "NEWCLERK");
    ASSERT_GT(dialog.UserID, 0);

    dialog.btnSave->click();
    // One row with the dialog's id means that Save updated the user stored by User Rights and did
    // not insert a second one.
    EXPECT_EQ(Rows("SELECT USERID FROM USERINFO WHERE USERNAME = 'NEWCLERK'"), QStringList{QString::number(dialog.UserID)});
    EXPECT_TRUE(PasswordMatches("", Hash("NEWCLERK"))) << "both boxes empty store the empty password";
}

} // namespace
