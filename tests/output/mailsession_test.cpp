// The mail session against a private SMTP server: the settings of section MAIL in their letter
// case, the send dialog's recipients, the password asked once a run and written nowhere, a wrong
// password as the logon failure, and a cancelled send dialog.
#include "output/mailsession.h"
#include "platform/error.h"
#include "platform/files/fileio.h"
#include "platform/ui/prompt_script.h"
#include "support/smtp_server.h"
#include "support/test_env.h"
#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

using namespace qf;

// The members are built in the order they are declared: the server and the session both take a
// path from home, so home has to come first. SetUp runs after all of them exist, which is why it
// can write the server's port into the settings.
class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session object already exists when this is written, so it can take up these settings
        // only after its constructor has run.
        WriteFileBytes(
            home.file("ZRB.INI"),
            "[GENERAL]\r\nMAXREC=100\r\n[MAIL]\r\nMODE=smtp\r\nSERVER=127.0.0.1\r\nPORT=" + QByteArray::number(server.Port()) +
                "\r\nTLS=none\r\nUSER=Clerk\r\nSENDER=Archive.Desk@Example.org\r\n");
        message.note = QStringLiteral("NAME: A\r\n\r\n\r\n") + QString(24, u' ');
    }
    // The copy field holds two addresses parted by "; ", which have to reach the server as
    // separate recipients.
    ui::MailSendAnswer To(const char* to) const
    {
        return {QLatin1String(to), QStringLiteral("cc1@example.org; cc2@example.org"), QStringLiteral("Pages")};
    }
    // Turns the outcome of one send into a number that can be compared: 0 when nothing was thrown,
    // otherwise the number carried by the QfError.
    long SendError()
    {
        try {
            session.Send(message);
        } catch (const QfError& e) {
            return e.number();
        }
        return 0;
    }

    qftest::TempHome home;
    qftest::SmtpServer server{home.file("smtp"), QStringLiteral("Clerk"), QStringLiteral("Pa55 word")};
    qftest::PromptScript prompts;
    MailSession session{home.file("EMAILMSG")};
    mail::MailMessage message;
};

TEST_F(Session, ThePasswordIsAskedOnceARunAndWrittenNowhere)
{
    // Two send dialogs are answered here but one password, so the second send has to manage with
    // the password kept from the first.
    prompts.answerSendMail(To("boss@example.org")).answerPassword(QStringLiteral("Pa55 word"));
    prompts.answerSendMail(To("clerk2@example.org"));
    EXPECT_EQ(SendError(), 0);
    EXPECT_EQ(SendError(), 0);
    ASSERT_EQ(server.Received().size(), 2);
    EXPECT_TRUE(server.Received()[0].contains("From: Archive.Desk@Example.org\r\n"));
    EXPECT_TRUE(server.Received()[0].contains("Subject: Pages\r\n"));
    // Recipients() counts messages from 1 while Received() is indexed from 0; both lines look at
    // the first message.
    EXPECT_EQ(server.Recipients(1), "boss@example.org\ncc1@example.org\ncc2@example.org");
    // Record 0 is the send dialog and record 1 the password request. std::get throws if that
    // record holds another kind of request.
    const auto& asked = std::get<ui::PasswordRequest>(prompts.recorded().at(1).request);
    EXPECT_EQ(asked.prompt, "Password of Clerk on 127.0.0.1:");
    // Nothing the program wrote holds it (the server's own files are the test's).
    for (QDirIterator it(home.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (file.startsWith(home.file("smtp/"))) continue;
        EXPECT_FALSE(ReadFileBytes(file).contains("Pa55 word")) << file.toStdString();
    }
    // After the session ends the password is asked again.
    session.End();
    prompts.answerSendMail(To("boss@example.org")).answerPassword(QStringLiteral("Pa55 word"));
    EXPECT_EQ(SendError(), 0);
}

TEST_F(Session, AWrongPasswordIsTheLogonFailureAndIsForgotten)
{
    // The answers follow the order of the prompts: the send dialog, the password, then the logon
    // failure box.
    prompts.answerSendMail(To("boss@example.org")).answerPassword(QStringLiteral("guess")).answer(ui::vbOK);
    EXPECT_EQ(SendError(), mail::kUserCancelled);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"MAPI Session Logon Failure."});
    EXPECT_EQ(prompts.recorded().back().style, ui::vbExclamation);
    EXPECT_FALSE(session.PasswordKept());
    // A password is queued again because the rejected one was dropped. The count of 1 below shows
    // that the first try delivered nothing.
    prompts.answerSendMail(To("boss@example.org")).answerPassword(QStringLiteral("Pa55 word"));
    EXPECT_EQ(SendError(), 0);
    EXPECT_EQ(server.Received().size(), 1);
}

TEST_F(Session, CancelInTheSendDialogSendsNothing)
{
    // An empty optional stands for Cancel. No password is queued, since the dialog comes before
    // the password question.
    prompts.answerSendMail(std::nullopt);
    EXPECT_EQ(SendError(), mail::kUserCancelled);
    EXPECT_TRUE(server.Received().isEmpty());
    EXPECT_FALSE(session.PasswordKept());
}

} // namespace
