// The Change User Password dialog: its masked boxes and labels, OK with each outcome's message,
// focus and stored password, and Cancel in its three forms storing nothing.
#include "app/gui/frmPassword.h"
#include "app/login.h"
#include "core/gui/formsupport.h"
#include "fixtures/central_db_fixture.h"
#include "support/window_checks.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace qf;

// Tests the dialog in which the logged-in user changes the password, with ADMIN placed in
// CurrentUser instead of going through a login. Each test fills the three boxes, presses OK or
// cancels, and then asks the database through AdminLogsInWith which password now holds. The dialog
// takes its user from CurrentUser, so that state must be right before OK is pressed and must
// survive the login probe.
class PasswordDialog : public qftest::CentralDbTest {
protected:
    void SetUp() override
    {
        CentralDbTest::SetUp();
        CurrentUser = {QStringLiteral("ADMIN"), 1, true};
    }
    // Puts the shared pointer back, so that an hourglass does not carry over into the next test.
    void TearDown() override { ShowDefaultPointer(); }

    static void ShowActive(frmPassword& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // True when ADMIN logs in with this password (and no other state is left behind).
    bool AdminLogsInWith(const QString& password)
    {
        // A successful VerifyLogin can fill in CurrentUser, so the record is put back afterwards;
        // the test where nobody is logged in would otherwise end with ADMIN in it.
        const UserRecord kept = CurrentUser;
        const bool ok = VerifyLogin("ADMIN", password) == LoginAccepted;
        CurrentUser = kept;
        return ok;
    }
};

TEST_F(PasswordDialog, OpensWithThreeMaskedBoxesUnderTheirLabels)
{
    frmPassword dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Change User Password");
    const char* labels[] = {"Current Password:", "New Password:", "Confirm New Password:"};
    QLineEdit* boxes[] = {dialog.txtOldPassword, dialog.txtPassword[0], dialog.txtPassword[1]};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog.Label1[i]->text(), labels[i]);
        EXPECT_EQ(qftest::AccessibleLabel(boxes[i]), labels[i]);
        EXPECT_EQ(boxes[i]->echoMode(), QLineEdit::Password);
        EXPECT_EQ(boxes[i]->maxLength(), 20);
        EXPECT_LT(dialog.Label1[i]->geometry().top(), boxes[i]->geometry().top()) << "top to bottom";
    }
    // The boxes of the array carry their index in the object name, and the focus and tab order
    // checks rely on that spelling.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtPassword(1)"), dialog.txtPassword[1]);
    EXPECT_TRUE(dialog.btnOK->isDefault());
    EXPECT_EQ(qftest::TabChain(dialog.txtOldPassword),
              QStringList({"txtOldPassword", "txtPassword(0)", "txtPassword(1)", "btnOK", "btnCancel"}));
}

TEST_F(PasswordDialog, OkShowsTheOutcomeAndPointsAtTheBoxToCorrect)
{
    struct Case {
        const char* current;
        const char* newTyped;
        const char* confirm;
        const char* message;
        const char* focus;    // nullptr: the dialog has hidden itself
        const char* password; // ADMIN's password afterwards
    };
    // "new-pw" and "NEWPW" agree once cleaned, so NEWPW is stored. A mismatch points at the
    // confirmation box, a wrong current password at the first box. Two empty new entries match and
    // store an empty password.
    const Case cases[] = {
        {"secret", "new-pw", "NEWPW", "Your password was successfully changed.", nullptr, "NEWPW"},
        {"wrong", "a", "a", "The password you have entered is incorrect.", "txtOldPassword", "SECRET"},
        {"SECRET", "abc", "abd", "The confirmed password does not match the new password you have entered.", "txtPassword(1)",
         "SECRET"},
        {"SECRET", "", "", "Your password was successfully changed.", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " -> " + c.newTyped + " / " + c.confirm);
        // Restores SECRET for each case: the first one stores NEWPW, and the third would then fail
        // on its current password instead of reaching the comparison.
        Exec(QStringLiteral("UPDATE USERINFO SET PASSWORD = %1 WHERE USERID = 1").arg(SqlText(EncodePassword("SECRET"))));
        prompts.reset();
        // One answer is enough in each case, because success is announced in a box just as a
        // refusal is.
        prompts.answer(ui::vbOK);
        frmPassword dialog;
        ShowActive(dialog);
        dialog.txtOldPassword->setText(c.current);
        dialog.txtPassword[0]->setText(c.newTyped);
        dialog.txtPassword[1]->setText(c.confirm);
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);

        ASSERT_EQ(prompts.messageTexts(), QStringList{c.message});
        EXPECT_EQ(prompts.recorded()[0].style, ui::vbInformation);
        // The dialog hides itself after a change and stays up after a refusal, which is the same
        // split as a null or named focus.
        EXPECT_EQ(dialog.isVisible(), c.focus != nullptr);
        if (c.focus) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
            // The cast holds because the focus names in the table all belong to line edits. The
            // text is selected in full, so typing replaces the entry to correct.
            auto* box = static_cast<QLineEdit*>(QApplication::focusWidget());
            EXPECT_EQ(box->selectedText(), box->text());
            EXPECT_FALSE(IsHourglass());
        }
        EXPECT_TRUE(AdminLogsInWith(c.password));
    }
}

TEST_F(PasswordDialog, NobodyLoggedInFindsNoUserAndStoresNothing)
{
    // An empty record has user ID 0, which no row carries. The lookup reports that in a first box
    // and the check then fails, so the dialog adds its message for a wrong current password: two
    // boxes, two answers.
    CurrentUser = {};
    prompts.answer(ui::vbOK).answer(ui::vbOK);
    frmPassword dialog;
    ShowActive(dialog);
    dialog.txtPassword[0]->setText("X");
    dialog.txtPassword[1]->setText("X");
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(prompts.messageTexts(),
              QStringList({"Unable to locate User ID 0.", "The password you have entered is incorrect."}));
    // ADMIN's row is unchanged, although the new password and its confirmation matched.
    EXPECT_TRUE(AdminLogsInWith("SECRET"));
}

TEST_F(PasswordDialog, CancelEscAndTheCloseBoxStoreNothing)
{
    const std::function<void(frmPassword&)> ways[] = {
        [](frmPassword& d) { QTest::mouseClick(d.btnCancel, Qt::LeftButton); },
        [](frmPassword& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](frmPassword& d) { d.close(); },
    };
    for (const auto& cancel : ways) {
        frmPassword dialog;
        ShowActive(dialog);
        // The three entries would make a valid change under OK, so an unchanged password shows
        // that cancelling stored nothing.
        dialog.txtOldPassword->setText("SECRET");
        dialog.txtPassword[0]->setText("OTHER");
        dialog.txtPassword[1]->setText("OTHER");
        cancel(dialog);
        EXPECT_FALSE(dialog.isVisible());
    }
    // Checked once after all three ways: nothing restores the row between rounds, so a store by
    // any of them would show here.
    EXPECT_TRUE(AdminLogsInWith("SECRET"));
}

} // namespace
