// Sending through SMTP against a private aiosmtpd: the body's bytes with its trailing spaces, the
// attachments under their names, the recipients, and a wrong password or no server as the logon
// failure; a password is never sent in the clear to a server off this machine.
#include "platform/error.h"
#include "platform/files/fileio.h"
#include "platform/mail/mime.h"
#include "platform/mail/smtp.h"
#include "support/smtp_server.h"
#include "support/test_env.h"
#include <gtest/gtest.h>

namespace {

using namespace qf::mail;

// Runs f and turns a QfError into its number, so that a test can compare it in one expression. A
// result of 0 means f returned normally; an exception of another type passes through to the test.
long ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const qf::QfError& e) {
        return e.number();
    }
    return 0;
}

class Smtp : public ::testing::Test {
protected:
    qftest::TempHome home;
    // Takes its folder from home, so it must be declared after it. The user name here has to match
    // the one in Settings().
    qftest::SmtpServer server{home.file("smtp"), QStringLiteral("clerk"), QStringLiteral("s3cret pass")};
    // Connection details for the private server. The password is no part of them: each test hands
    // it to SendSmtp separately, which lets the same settings serve for a right and a wrong one.
    SmtpServer Settings() const
    {
        SmtpServer s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = server.Port();
        s.tls = QStringLiteral("NONE");
        s.user = QStringLiteral("clerk");
        s.sender = QStringLiteral("Archive Desk <archive@example.org>");
        return s;
    }
    MailMessage Message()
    {
        // The length is given because the bytes hold a NUL, at which a plain string literal would
        // end after "II*". The file is written anew on each call.
        qf::WriteFileBytes(home.file("EMAILBW.TIF"), QByteArray("II*\0bitonal", 11));
        MailMessage m;
        m.note = QStringLiteral("NAME: Zoë\r\n\r\n\r\n") + QString(24, u' ');
        m.attachments = {{home.file("EMAILBW.TIF"), QStringLiteral("BW.TIF"), 10}};
        m.to = {QStringLiteral("boss@example.org")};
        m.cc = {QStringLiteral("file@example.org")};
        m.subject = QStringLiteral("Invoice 42");
        return m;
    }
};

TEST_F(Smtp, TheMessageArrivesWithItsBodyBytesAndAttachment)
{
    SmtpServer s = Settings();
    s.sender = QStringLiteral("archive@example.org");
    SendSmtp(s, QStringLiteral("s3cret pass"), Message());
    const QList<QByteArray> received = server.Received();
    ASSERT_EQ(received.size(), 1);
    const QByteArray& m = received[0];
    EXPECT_TRUE(m.contains("Subject: Invoice 42\r\n"));
    EXPECT_TRUE(m.contains("charset=windows-1252"));
    // Zoë in code page 1252 (EB), and the 24 trailing spaces kept by the last one's encoding.
    EXPECT_TRUE(m.contains("NAME: Zo=EB\r\n\r\n\r\n" + QByteArray(23, ' ') + "=20\r\n"));
    EXPECT_TRUE(m.contains("filename=\"BW.TIF\""));
    // The 11 bytes encode to 16 base64 characters, short enough to stand on one line, so the
    // search needs no allowance for line breaks.
    EXPECT_TRUE(m.contains(QByteArray("II*\0bitonal", 11).toBase64()));
    // Copy recipients get the message as well as the main one, To before Cc.
    EXPECT_EQ(server.Recipients(1), "boss@example.org\nfile@example.org");
}

TEST_F(Smtp, AWrongPasswordOrNoServerIsTheLogonFailure)
{
    // A refused password and an unreachable server give the same number, so a caller cannot tell
    // them apart by it.
    EXPECT_EQ(ErrorOf([&] { SendSmtp(Settings(), QStringLiteral("wrong"), Message()); }), kLogonFailed);
    SmtpServer nowhere = Settings();
    nowhere.port = 1; // nothing listens there
    EXPECT_EQ(ErrorOf([&] { SendSmtp(nowhere, QStringLiteral("s3cret pass"), Message()); }), kLogonFailed);
    EXPECT_TRUE(server.Received().isEmpty());
}

TEST_F(Smtp, NoPasswordInTheClearOffThisMachine)
{
    // Only the host differs from the settings that work, so tls is still "NONE".
    SmtpServer far = Settings();
    far.host = QStringLiteral("mail.example.org");
    EXPECT_EQ(ErrorOf([&] { SendSmtp(far, QStringLiteral("s3cret pass"), Message()); }), kLogonFailed);
    for (const char* host : {"127.0.0.1", "127.1.2.3", "localhost", "::1"}) EXPECT_TRUE(IsLoopback(QLatin1String(host))) << host;
    for (const char* host : {"128.0.0.1", "127.0.0.256", "example.org", "10.0.0.1"})
        EXPECT_FALSE(IsLoopback(QLatin1String(host))) << host;
}

TEST(QuotedPrintable, KeepsTrailingBlanksAndLongLines)
{
    // A blank or tab is encoded only where it ends a line or the text. Of the two blanks at the
    // end the first stays plain and the second becomes =20.
    EXPECT_EQ(QuotedPrintable("a \r\nb\t\r\n  "), "a=20\r\nb=09\r\n =20");
    EXPECT_EQ(QuotedPrintable("x=y\x80"), "x=3Dy=80");
    const QByteArray longLine(100, 'z');
    const QByteArray encoded = QuotedPrintable(longLine);
    // The 75 characters and the "=" of the soft line break make 76, the longest line the encoding
    // allows. The remaining 25 follow without a line end, as the input has none.
    EXPECT_EQ(encoded, QByteArray(75, 'z') + "=\r\n" + QByteArray(25, 'z'));
}

} // namespace
