// The login dialog: its controls, the proposed name, OK with the cleaned name and password and
// the message and focus of each failed check, Cancel in its three forms, and ShowLoginDialog.
#include "app/gui/frmLogin.h"
#include "core/gui/formsupport.h"
#include "core/ini.h"
#include "fixtures/central_db_fixture.h"
#include "support/window_checks.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace qf;

// Exercises the login dialog against a real central database holding ADMIN, an ordinary user and a
// group-like row. Most tests show a frmLogin directly, type into its boxes and press OK or cancel;
// the last one goes through ShowLoginDialog and its modal loop. Results are read from the state a
// login leaves behind: CurrentUser, the remembered name in the INI file, the tag of btnCancel, the
// focus and the recorded message boxes. The fixture starts each test with a fresh folder and a
// reset session.
class LoginDialog : public qftest::CentralDbTest {
protected:
    void SetUp() override
    {
        CentralDbTest::SetUp();
        AddUser(2, "SMITH", "PW 1", 0);
        // A row with a member list, here user 2. Its name exists in USERINFO with an empty
        // password, yet the table below expects a login under it to be refused as an unknown user.
        AddUser(3, "CLERKS", "", -1, "-2-");
    }
    // The mouse pointer is shared by the whole process, so an hourglass left by one test would
    // reach the next.
    void TearDown() override { ShowDefaultPointer(); }

    // The fallback comes back in capitals, which is why the cancel test expects "<NONE>" when no
    // name was remembered.
    QString Remembered() { return ReadIni("LOGIN", "DEFAULTNAME", "<none>"); }

    // Shows the dialog and waits until it is the active window, as a modal display would make it.
    static void ShowActive(frmLogin& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        // QApplication::focusWidget gives a usable answer only while a window of the application
        // is active, so the focus checks depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

TEST_F(LoginDialog, OpensWithItsControlsAndTheProposedName)
{
    frmLogin dialog;
    EXPECT_EQ(dialog.windowTitle(), "Quillfile Login");
    EXPECT_EQ(dialog.size(), QSize(qftest::PxX(&dialog, 4140), qftest::PxY(&dialog, 1395)));
    EXPECT_EQ(dialog.txtName->text(), "ADMIN") << "nobody remembered: ADMIN is proposed";
    // The whole proposed name is selected, so typing replaces it.
    EXPECT_EQ(dialog.txtName->selectedText(), "ADMIN");
    EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.btnOK->isDefault());
    EXPECT_EQ(Tag(dialog.btnCancel), "");
    EXPECT_EQ(
        dialog.txtName->geometry(),
        QRect(qftest::PxX(&dialog, 1440), qftest::PxY(&dialog, 120), qftest::PxX(&dialog, 2475), qftest::PxY(&dialog, 315)));
    EXPECT_EQ(qftest::AccessibleLabel(dialog.txtName), "User Name");
    EXPECT_EQ(qftest::AccessibleLabel(dialog.txtPassword), "Password");
    EXPECT_EQ(qftest::TabChain(dialog.txtName), QStringList({"txtName", "txtPassword", "btnOK", "btnCancel"}));

    ShowActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtPassword) << "a name is proposed: the password is asked for";

    // The name is written after the first dialog was built and read by a second one that is never
    // shown: the proposal is made in the constructor, in capitals.
    WriteIni("LOGIN", "DEFAULTNAME", "smith");
    frmLogin next;
    EXPECT_EQ(next.txtName->text(), "SMITH");
}

TEST_F(LoginDialog, OkChecksTheCleanedTextsAndPointsAtWhatFailed)
{
    struct Case {
        const char* name;
        const char* password;
        const char* message; // nullptr: accepted
        int style;
        const char* focus; // the box that gets the focus after a failure
        const char* cleanedName;
        const char* cleanedPassword;
    };
    // "se-cret" loses its dash and matches SECRET. "!!" cleans to an empty name, which leaves two
    // blanks in a row in its message. An unknown name points at txtName, a wrong password at
    // txtPassword.
    const Case cases[] = {
        {"admin", "se-cret", nullptr, 0, nullptr, "ADMIN", "SECRET"},
        {" Smith ", "pw 1", nullptr, 0, nullptr, "SMITH", "PW 1"},
        {"nobody", "x", "User NOBODY could not be located.", ui::vbInformation, "txtName", "NOBODY", "X"},
        {"!!", "", "User  could not be located.", ui::vbInformation, "txtName", "", ""},
        {"clerks", "", "User CLERKS could not be located.", ui::vbInformation, "txtName", "CLERKS", ""},
        {"ADMIN", "wrong", "Invalid Password", ui::vbInformation, "txtPassword", "ADMIN", "WRONG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSessionState();
        // Set after the reset, in the same order as the fixture's constructor, so that the check
        // looks in this test's database.
        gCentralDbPath = home.path() + '/';
        // A marker for the remembered name: an accepted login must replace it with the cleaned
        // name, a refused one must leave it as BEFORE.
        WriteIni("LOGIN", "DEFAULTNAME", "BEFORE");
        prompts.reset();
        // An accepted login shows no box, so an answer is queued just for the refusals.
        if (c.message) prompts.answer(ui::vbOK);

        frmLogin dialog;
        ShowActive(dialog);
        dialog.txtName->setText(c.name);
        dialog.txtPassword->setText(c.password);
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);

        EXPECT_EQ(dialog.txtName->text(), c.cleanedName);
        EXPECT_EQ(dialog.txtPassword->text(), c.cleanedPassword);
        EXPECT_EQ(Tag(dialog.btnCancel), "");
        if (!c.message) {
            EXPECT_TRUE(prompts.recorded().empty());
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(CurrentUser.gUserName, c.cleanedName);
            EXPECT_EQ(Remembered(), c.cleanedName);
            continue;
        }
        // Stops the test on a wrong count, since the next line reads the first recorded box.
        ASSERT_EQ(prompts.messageTexts(), QStringList{c.message});
        EXPECT_EQ(prompts.recorded()[0].style, c.style);
        EXPECT_TRUE(dialog.isVisible()) << "another try is possible";
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        EXPECT_EQ(CurrentUser.gUserName, "");
        EXPECT_EQ(Remembered(), "BEFORE");
        EXPECT_FALSE(IsHourglass());
    }
}

TEST_F(LoginDialog, AFailedTryLeavesTheDialogReadyForTheNext)
{
    prompts.answer(ui::vbOK);
    frmLogin dialog;
    ShowActive(dialog);
    dialog.txtName->setText("smith");
    dialog.txtPassword->setText("wrong");
    // Return in the password box works through the default button, so this takes the same path as
    // a click on OK.
    QTest::keyClick(dialog.txtPassword, Qt::Key_Return);
    ASSERT_TRUE(dialog.isVisible());
    dialog.txtPassword->setText("pw 1");
    QTest::keyClick(dialog.txtPassword, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Invalid Password"});
    // User 2 is SMITH from SetUp: the second try logged in on the same dialog after the first was
    // refused.
    EXPECT_EQ(CurrentUser.gUserID, 2);
    EXPECT_EQ(Remembered(), "SMITH");
}

TEST_F(LoginDialog, AnErrorInTheCheckShowsTheErrorAndThenTheLoginMessage)
{
    LoseCentralDb();
    // Abort answers the error box from the failed database access, OK the login message that
    // follows it. The order of the answers must match the order of the boxes.
    prompts.answer(ui::vbAbort).answer(ui::vbOK);
    frmLogin dialog;
    ShowActive(dialog);
    dialog.txtPassword->setText("SECRET");
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    const QStringList shown = prompts.messageTexts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith("Error ")) << qPrintable(shown[0]);
    EXPECT_EQ(shown[1], "An error occurred while verifying your login.");
    EXPECT_EQ(prompts.recorded()[1].style, ui::vbExclamation);
    // After an error the focus goes to the name, as for an unknown user, and not to the password.
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtName);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(LoginDialog, CancelEscAndTheCloseBoxAllCancel)
{
    const std::function<void(frmLogin&)> ways[] = {
        [](frmLogin& d) { QTest::mouseClick(d.btnCancel, Qt::LeftButton); },
        [](frmLogin& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](frmLogin& d) { d.close(); },
    };
    for (const auto& cancel : ways) {
        frmLogin dialog;
        ShowActive(dialog);
        // With ADMIN proposed, this is a valid login, so only the cancelling keeps CurrentUser
        // empty.
        dialog.txtPassword->setText("SECRET");
        cancel(dialog);
        EXPECT_FALSE(dialog.isVisible());
        // The tag is empty when the dialog opens and stays so after OK; "1" marks a cancel,
        // whichever of the three ways was used.
        EXPECT_EQ(Tag(dialog.btnCancel), "1");
        EXPECT_EQ(CurrentUser.gUserName, "") << "nobody is logged in";
        EXPECT_EQ(Remembered(), "<NONE>");
    }
}

TEST_F(LoginDialog, ShowLoginDialogTellsAcceptedFromCancelled)
{
    struct Case {
        const char* password; // nullptr: Cancel
        bool accepted;
    };
    for (const Case c : {Case{"secret", true}, Case{nullptr, false}}) {
        // Clears the ADMIN login of the first round, which would otherwise still stand when the
        // cancelled round is checked.
        CurrentUser = {};
        // Registered before ShowLoginDialog, because that call blocks until the dialog closes.
        qftest::WhenModal<frmLogin>([&](frmLogin* d) {
            if (!c.password) return QTest::mouseClick(d->btnCancel, Qt::LeftButton);
            d->txtPassword->setText(c.password);
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        EXPECT_EQ(ShowLoginDialog(), c.accepted);
        EXPECT_FALSE(IsHourglass()) << "the pointer is back as it was";
        EXPECT_EQ(CurrentUser.gUserName, c.accepted ? "ADMIN" : "");
    }
}

} // namespace
