// The desktop mail client hand-off against a stand-in xdg-email that records its arguments: the
// body, the copies under their display names in a folder of their own, and old folders removed.
#include "platform/error.h"
#include "platform/files/fileio.h"
#include "platform/mail/handoff.h"
#include "support/test_env.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace qf::mail;

// Fixture that puts a shell script named xdg-email first on PATH, so HandToDesktopClient starts it
// in place of a real mail client. The script appends its arguments to a file beside itself, and
// Args() reads them back.
class HandOff : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(bin);
        QFile tool(bin + "/xdg-email");
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        // One argument a line, NUL-free; the attachments' contents beside them.
        tool.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n---\\n' \"$a\" >> \"${0%/*}/args\"; done\n");
        tool.close();
        tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // PATH belongs to the whole process, so its old value is kept here for TearDown to put
        // back before the next test runs.
        savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ":/usr/bin:/bin");
    }
    void TearDown() override { qputenv("PATH", savedPath); }
    QStringList Args() const
    {
        // A separator line follows each argument, because the body itself holds line breaks.
        // Arguments a and b split into "a", "b" and an empty last piece, which removeLast drops.
        QStringList args = QString::fromUtf8(qf::ReadFileBytes(bin + "/args")).split(QStringLiteral("\n---\n"));
        args.removeLast();
        return args;
    }
    qftest::TempHome home;
    // Initialised from home, so it must stay declared after it.
    QString bin = home.file("bin");
    QByteArray savedPath;
};

TEST_F(HandOff, TheClientGetsTheBodyAndCopiesUnderTheirNames)
{
    qf::WriteFileBytes(home.file("EMAILBW.TIF"), "bitonal pages");
    MailMessage m;
    m.note = QStringLiteral("NAME: SMITH\r\n\r\n\r\n") + QString(24, u' ');
    m.attachments = {{home.file("EMAILBW.TIF"), QStringLiteral("BW.TIF"), 10}};
    const QString folder = HandToDesktopClient(m, home.file("MAIL"));
    const QString copy = folder + "/BW.TIF";
    // Comparing the whole list fixes the order of the options too, and shows that the body with
    // its line breaks and trailing blanks arrives as one argument.
    EXPECT_EQ(Args(), (QStringList{"--utf8", "--body", m.note, "--attach", copy}));
    EXPECT_EQ(qf::ReadFileBytes(copy), "bitonal pages");
    EXPECT_EQ(QFileInfo(folder).dir().absolutePath(), QDir(home.file("MAIL")).absolutePath());
    // The original may go at once; the client's copy stays.
    QFile::remove(home.file("EMAILBW.TIF"));
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(HandOff, AFailingClientIsAnError)
{
    // Rewriting the script in place keeps the execute bit that SetUp gave it.
    QFile tool(bin + "/xdg-email");
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly | QIODevice::Truncate));
    tool.write("#!/bin/sh\nexit 3\n");
    tool.close();
    try {
        HandToDesktopClient(MailMessage{}, home.file("MAIL"));
        // Without this line the test would pass silently if no error were thrown.
        ADD_FAILURE() << "no error";
    } catch (const qf::QfError& e) {
        EXPECT_EQ(e.number(), 57);
    }
}

TEST_F(HandOff, FoldersOlderThanADayAreRemoved)
{
    const QString root = home.file("MAIL");
    QDir().mkpath(root + "/old");
    QDir().mkpath(root + "/new");
    // Time is counted from a folder's own timestamp, so the test needs no waiting. Both folders
    // are made moments apart, whatever their names: an hour later they stay, 25 hours later both
    // go.
    const QDateTime now = QFileInfo(root + "/new").lastModified();
    RemoveOldMessageFolders(root, now.addSecs(3600));
    EXPECT_TRUE(QDir(root + "/old").exists());
    RemoveOldMessageFolders(root, now.addSecs(25 * 3600));
    EXPECT_FALSE(QDir(root + "/old").exists());
    EXPECT_FALSE(QDir(root + "/new").exists());
}

} // namespace
