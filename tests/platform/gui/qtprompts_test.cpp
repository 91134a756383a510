// The Qt prompts on screen: a message box shows its text as plain text, with the icon, buttons,
// default button and title of its style, and answers with the button pressed.
#include "platform/ui/gui/qtprompts.h"
#include "support/window_checks.h"
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace qf::ui;

// Drives QtPrompts through real modal dialogs and compares what each one shows with what the call
// answers. A prompt call comes back only after its dialog is closed, so a test first arms
// qftest::WhenModal with a handler and only then calls the prompt. The handler copies the dialog's
// state into locals of the test and closes the dialog; the expectations run on those locals
// afterwards. For message boxes Show does all this and returns the state as a SeenBox beside the
// answer. The formats start as AutoText so that a label never read fails the plain-text checks.
struct SeenBox {
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QString text, labelText, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::set<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Shows a box of `style`, notes what it looks like and presses `press` (NoButton: Esc).
std::pair<SeenBox, MsgAnswer> Show(const QString& text, int style, const QString& title, QMessageBox::StandardButton press)
{
    // Declared before the handler, which fills it by reference while message() below is still
    // running.
    SeenBox seen;
    qftest::WhenModal<QMessageBox>([&](QMessageBox* box) {
        seen.format = box->textFormat();
        // Looked up by the object name Qt gives the text label inside a QMessageBox. If the lookup
        // finds nothing, labelText stays empty and the comparison fails instead of the handler
        // crashing.
        if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
            seen.labelFormat = label->textFormat();
            seen.labelText = label->text();
        }
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        // A set, because the order in which a platform lays its buttons out is not part of the
        // check.
        for (QAbstractButton* b : box->buttons()) seen.buttons.insert(box->standardButton(b));
        seen.defaultButton = box->standardButton(box->defaultButton());
        // Any value other than NoButton must be a button the style really shows, since the result
        // of button() is used directly.
        if (press == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(press)->click();
    });
    QtPrompts prompts;
    const MsgAnswer answer = prompts.message({text, style, title});
    return {seen, answer};
}

TEST(QtPrompts, MessageBoxesArePlainTextWithTheButtonsOfTheirStyle)
{
    using B = QMessageBox;
    // One style with the press to make and all that should follow from it; `what` only labels a
    // failure.
    struct Case {
        const char* what;
        int style;
        B::StandardButton press;
        std::set<B::StandardButton> buttons;
        B::StandardButton defaultButton;
        B::Icon icon;
        MsgAnswer answer;
    };
    // Without a default-button flag the first button is the default, so vbAbortRetryIgnore gives
    // Abort. With vbYesNo | vbDefaultButton2 it is No, yet pressing Yes still answers vbYes: the
    // default does not decide the answer. Esc answers vbCancel where there is a Cancel button and
    // vbAbort for Abort, Retry, Ignore.
    const Case cases[] = {
        {"error box, Retry",
         vbAbortRetryIgnore | vbExclamation,
         B::Retry,
         {B::Abort, B::Retry, B::Ignore},
         B::Abort,
         B::Warning,
         vbRetry},
        {"error box, Ignore",
         vbAbortRetryIgnore | vbExclamation,
         B::Ignore,
         {B::Abort, B::Retry, B::Ignore},
         B::Abort,
         B::Warning,
         vbIgnore},
        {"error box, Esc",
         vbAbortRetryIgnore | vbExclamation,
         B::NoButton,
         {B::Abort, B::Retry, B::Ignore},
         B::Abort,
         B::Warning,
         vbAbort},
        {"question, second default", vbYesNo | vbQuestion | vbDefaultButton2, B::Yes, {B::Yes, B::No}, B::No, B::Question, vbYes},
        {"three-way, Esc cancels",
         vbYesNoCancel | vbCritical | vbDefaultButton3,
         B::NoButton,
         {B::Yes, B::No, B::Cancel},
         B::Cancel,
         B::Critical,
         vbCancel},
        {"information", vbOKOnly | vbInformation, B::Ok, {B::Ok}, B::Ok, B::Information, vbOK},
        {"ok/cancel", vbOKCancel, B::Cancel, {B::Ok, B::Cancel}, B::Ok, B::NoIcon, vbCancel},
        {"retry/cancel", vbRetryCancel | vbExclamation, B::Retry, {B::Retry, B::Cancel}, B::Retry, B::Warning, vbRetry},
    };
    // Markup and mnemonics in a message must reach the user as typed.
    const QString text = "Error 53: <b>C:\\DG&1\\IMG1</b> not found";
    for (const Case& c : cases) {
        const auto [seen, answer] = Show(text, c.style, "Archive Client", c.press);
        EXPECT_EQ(seen.format, Qt::PlainText) << c.what;
        EXPECT_EQ(seen.labelFormat, Qt::PlainText) << c.what;
        // Compared on the label itself, with tags and ampersand intact, as that is what reaches
        // the screen.
        EXPECT_EQ(seen.labelText, text) << c.what;
        EXPECT_EQ(seen.title, "Archive Client") << c.what;
        EXPECT_EQ(seen.icon, c.icon) << c.what;
        EXPECT_EQ(seen.buttons, c.buttons) << c.what;
        EXPECT_EQ(seen.defaultButton, c.defaultButton) << c.what;
        EXPECT_EQ(answer, c.answer) << c.what;
    }
}

TEST(QtPrompts, ABoxWithoutItsOwnTitleCarriesTheProgramTitle)
{
    // The program title is shared by the whole process, so it is put back at the end; the EXPECT
    // checks in between do not leave the test early.
    const QString previous = programTitle();
    setProgramTitle("Archive Client");
    // The null title is what makes the box fall back on the program title.
    const auto [seen, answer] = Show("Saved.", vbOKOnly, QString(), QMessageBox::Ok);
    EXPECT_EQ(seen.title, "Archive Client");
    EXPECT_EQ(answer, vbOK);
    setProgramTitle(previous);
}

TEST(QtPrompts, InputBoxShowsItsPromptPlainAndAnswersTheTypedTextOrNothing)
{
    // The same text is typed in both passes and only the way of closing differs, so the second
    // pass shows that a cancelled box drops what was typed.
    for (bool accept : {true, false}) {
        QString labelText, shownDefault;
        Qt::TextFormat labelFormat = Qt::AutoText;
        qftest::WhenModal<QInputDialog>([&](QInputDialog* dialog) {
            if (auto* label = dialog->findChild<QLabel*>()) {
                labelText = label->text();
                labelFormat = label->textFormat();
            }
            // Read before the next line overwrites it with the new text.
            shownDefault = dialog->textValue();
            dialog->setTextValue("NEW <NAME>");
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        QtPrompts prompts;
        const std::optional<QString> answer = prompts.input({"Enter the <i>name</i>:", "Rename", "OLD"});
        EXPECT_EQ(labelText, "Enter the <i>name</i>:");
        EXPECT_EQ(labelFormat, Qt::PlainText);
        EXPECT_EQ(shownDefault, "OLD");
        // The cancelled pass must give nullopt, neither the typed text nor the default "OLD"; an
        // optional also keeps a cancel apart from an empty entry.
        EXPECT_EQ(answer, accept ? std::optional<QString>("NEW <NAME>") : std::nullopt);
    }
}

} // namespace

namespace {

TEST(QtPrompts, TheSendDialogGivesTheRecipientsAndCancelGivesNothing)
{
    MailSendRequest request;
    request.note = QStringLiteral("NAME: A\r\n");
    request.attachments = {QStringLiteral("BW.TIF"), QStringLiteral("CG.TIF")};
    QString shownAttachments;
    qftest::WhenModal<QDialog>([&](QDialog* dialog) {
        // The children are found by object name and used at once, so renaming one in the dialog
        // means changing it here too.
        shownAttachments = dialog->findChild<QLabel*>("lblAttachments")->text();
        dialog->findChild<QLineEdit*>("txtTo")->setText(QStringLiteral("boss@example.org"));
        dialog->findChild<QLineEdit*>("txtSubject")->setText(QStringLiteral("Pages"));
        dialog->findChild<QPushButton*>("btnSend")->click();
    });
    QtPrompts prompts;
    const std::optional<MailSendAnswer> sent = prompts.sendMail(request);
    // An ASSERT, because the lines below dereference the answer.
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->to, "boss@example.org");
    EXPECT_EQ(sent->subject, "Pages");
    EXPECT_EQ(shownAttachments, "BW.TIF, CG.TIF");

    // A second handler for the second call: Esc with the same request must leave the optional
    // empty.
    qftest::WhenModal<QDialog>([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_FALSE(prompts.sendMail(request));
}

TEST(QtPrompts, ThePasswordBoxHidesWhatIsTyped)
{
    // Starts as Normal, so the last check holds only if the handler ran and found the password
    // mode.
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    qftest::WhenModal<QInputDialog>([&](QInputDialog* box) {
        echo = box->textEchoMode();
        box->setTextValue(QStringLiteral("secret"));
        box->accept();
    });
    QtPrompts prompts;
    // Hiding affects the display only: the answer is the text in clear.
    EXPECT_EQ(prompts.password({QStringLiteral("Password:"), QStringLiteral("Mail Server Logon")}), "secret");
    EXPECT_EQ(echo, QLineEdit::Password);
}

} // namespace
