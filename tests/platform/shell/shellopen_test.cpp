// Opening files with their associated application, against stand-ins for xdg-mime and xdg-open
// placed first on PATH: the association found or missing, programs refused, path and folder passed.
#include "platform/shell/shellopen.h"
#include "support/shell_standins.h"
#include "support/test_env.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using qf::shell::OpenOutcome;
using qf::shell::OpenWithAssociatedApplication;

class ShellOpenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(home.path()).mkpath("Docs")); }

    QString bin() const { return shell.Bin(); }
    QString doc(const char* name, const QByteArray& content)
    {
        const QString path = home.file("Docs/") + QLatin1String(name);
        qftest::ShellStandIns::Write(path, content);
        return path;
    }
    QStringList opened() const { return shell.Opened(); }
    QStringList asked() const { return shell.Asked(); }
    // The launched tool is a process of its own and may record its call late, so tests wait here
    // before they read opened().
    bool waitForOpened(int count) const { return shell.WaitForOpened(count); }
    // The canonical form resolves symbolic links, so the comparison holds even if the temporary
    // folder is reached through one. It is empty for a folder that does not exist, so Docs must
    // have been made first.
    QString folder() const { return QFileInfo(home.file("Docs")).canonicalFilePath(); }

    qftest::TempHome home;
    // Built from a path in home, so it must stay declared after it.
    qftest::ShellStandIns shell{home.file("bin")};
};

TEST_F(ShellOpenTest, StartsTheTypesApplicationWithThePathInTheFilesFolder)
{
    const QString letter = doc("letter.pdf", "%PDF-1.4\n1 0 obj << >> endobj\n");
    doc("table.csv", "ACCOUNT,AMOUNT\r\n4411,12.50\r\n");
    // The archive's form of the path: backslashes and another letter case.
    const QString archivePath = QDir::toNativeSeparators(home.path()) + "\\DOCS\\LETTER.PDF";
    const qf::shell::OpenResult result = OpenWithAssociatedApplication(archivePath);
    EXPECT_EQ(result.outcome, OpenOutcome::Started);
    EXPECT_EQ(result.message, QString());
    ASSERT_TRUE(waitForOpened(1));
    // The expected path has the spelling on disk, so the archive's form must have been resolved to
    // the real file before the launch.
    EXPECT_EQ(opened().at(0), QFileInfo(letter).absoluteFilePath() + '|' + folder()) << "the file, run in its folder";
    EXPECT_EQ(asked(), QStringList{"query default application/pdf"});

    // CSV has no application of its own here; as a kind of text it opens in the text editor.
    EXPECT_EQ(OpenWithAssociatedApplication(home.file("Docs/table.csv")).outcome, OpenOutcome::Started);
    ASSERT_TRUE(waitForOpened(2));
    EXPECT_TRUE(opened().at(1).endsWith("/Docs/table.csv|" + folder())) << opened().at(1).toStdString();
    EXPECT_TRUE(asked().contains("query default text/csv"));
    // The general text type is asked for only after the file's own type, so an application for CSV
    // would take precedence.
    EXPECT_EQ(asked().last(), "query default text/plain");
}

TEST_F(ShellOpenTest, WhatCannotOrMustNotBeOpenedStartsNothing)
{
    QFile elf(QStringLiteral("/bin/true"));
    ASSERT_TRUE(elf.open(QIODevice::ReadOnly));
    struct Case {
        const char* what;
        QString path;
        OpenOutcome outcome;
        QString message;
    };
    const QString program = doc("report.dat", elf.readAll());
    const QString script = doc("notes.txt", "#!/bin/sh\necho started\n");
    const QString entry = doc("viewer.desktop", "[Desktop Entry]\nType=Application\nExec=xterm\n");
    // The length is given because the content holds a NUL byte. Nothing in these bytes or the name
    // tells a type, so the file is asked about as application/octet-stream.
    const QString drawing = doc("drawing.xyz", QByteArray("\x01\x02\x03\x04\xfe\xff\x00\x10", 8));
    const QString missing = home.file("Docs/gone.pdf");
    const Case cases[] = {
        {"a program", program, OpenOutcome::Refused, "The file " + program + " is a program; it is not opened."},
        {"a script", script, OpenOutcome::Refused, "The file " + script + " is a script; it is not opened."},
        {"a desktop entry", entry, OpenOutcome::Refused, "The file " + entry + " is a desktop entry; it is not opened."},
        {"a type without an application", drawing, OpenOutcome::NoAssociation, "No file association exists for this file."},
        {"a file that is gone", missing, OpenOutcome::NotFound, "Unable to locate file " + missing + "."},
    };
    for (const Case& c : cases) {
        const qf::shell::OpenResult result = OpenWithAssociatedApplication(c.path);
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
    }
    // Five files lead to a single question, the one for the drawing: the missing file, like the
    // refused ones, is settled before xdg-mime is run.
    EXPECT_EQ(asked(), QStringList{"query default application/octet-stream"}) << "the programs were refused before any question";

    // One document opened after them: the stand-in holds that one and nothing before it.
    EXPECT_EQ(OpenWithAssociatedApplication(doc("memo.txt", "Meeting at ten.\n")).outcome, OpenOutcome::Started);
    ASSERT_TRUE(waitForOpened(1));
    // A launch that must not happen cannot be waited for, so a wanted one marks the end. A stray
    // launch from the table would raise the count to 2 or put another path first.
    EXPECT_EQ(opened().size(), 1);
    EXPECT_TRUE(opened().at(0).startsWith(home.file("Docs/memo.txt") + '|')) << opened().at(0).toStdString();
}

TEST_F(ShellOpenTest, MissingDesktopToolsAreAnUnknownError)
{
    const QString letter = doc("letter.pdf", "%PDF-1.4\n");
    const QString unknown = "An unknown error occurred while attempting to launch the application.";
    // The tools are removed one at a time to fail at different steps. With only xdg-open gone, the
    // association is still asked for and the launch itself fails.
    ASSERT_TRUE(QFile::remove(bin() + "/xdg-open"));
    qf::shell::OpenResult result = OpenWithAssociatedApplication(letter);
    EXPECT_EQ(result.outcome, OpenOutcome::LaunchFailed);
    EXPECT_EQ(result.message, unknown);
    EXPECT_EQ(asked().size(), 1) << "the association was found first";

    // Now the question itself cannot be put. The outcome is still LaunchFailed and not
    // NoAssociation, which is kept for a type that was asked about and has no application.
    ASSERT_TRUE(QFile::remove(bin() + "/xdg-mime"));
    result = OpenWithAssociatedApplication(letter);
    EXPECT_EQ(result.outcome, OpenOutcome::LaunchFailed);
    EXPECT_EQ(result.message, unknown);
}

} // namespace
