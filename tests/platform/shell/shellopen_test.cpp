// Opening files with their associated application, against stand-ins for xdg-mime and xdg-open
// placed first on PATH: the association found or missing, programs refused, path and folder passed.
#include "platform/shell/shellopen.h"
#include "support/test_env.h"
#include "support/wait_until.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using qf::shell::OpenOutcome;
using qf::shell::OpenWithAssociatedApplication;

// xdg-mime answers "query default TYPE" from the file `defaults` beside it ("type desktop-file"
// lines) and logs every question; xdg-open records the path it got and the folder it ran in.
const char* const kXdgMime = R"sh(#!/bin/sh
here=${0%/*}
printf '%s\n' "$*" >> "$here/asked"
[ "$1" = query ] && [ "$2" = default ] || exit 1
while read -r type app; do
  if [ "$type" = "$3" ]; then printf '%s\n' "$app"; exit 0; fi
done < "$here/defaults"
exit 0
)sh";
const char* const kXdgOpen = R"sh(#!/bin/sh
printf '%s|%s\n' "$1" "$(pwd -P)" >> "${0%/*}/opened"
)sh";

class ShellOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(home.path()).mkpath("bin"));
        ASSERT_TRUE(QDir(home.path()).mkpath("Docs"));
        tool("xdg-mime", kXdgMime);
        tool("xdg-open", kXdgOpen);
        defaults("application/pdf viewer.desktop\ntext/plain editor.desktop\n");
        savedPath_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin())); // the stand-ins and nothing else
    }
    void TearDown() override { qputenv("PATH", savedPath_); }

    QString bin() const { return home.file("bin"); }
    void tool(const char* name, const QByteArray& script)
    {
        QFile f(bin() + '/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script);
        f.close();
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    void defaults(const QByteArray& lines) { write(bin() + "/defaults", lines); }
    QString doc(const char* name, const QByteArray& content)
    {
        const QString path = home.file("Docs/") + QLatin1String(name);
        write(path, content);
        return path;
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QStringList linesOf(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QStringList opened() const { return linesOf(bin() + "/opened"); }
    QStringList asked() const { return linesOf(bin() + "/asked"); }
    // Waits for xdg-open, started detached, to record `count` files.
    bool waitForOpened(int count) const
    {
        return qftest::WaitUntil([&] { return opened().size() >= count; }, 10000);
    }
    QString folder() const { return QFileInfo(home.file("Docs")).canonicalFilePath(); }

    qftest::TempHome home;

private:
    QByteArray savedPath_;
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
    EXPECT_EQ(opened().at(0), QFileInfo(letter).absoluteFilePath() + '|' + folder()) << "the file, run in its folder";
    EXPECT_EQ(asked(), QStringList{"query default application/pdf"});

    // CSV has no application of its own here; as a kind of text it opens in the text editor.
    EXPECT_EQ(OpenWithAssociatedApplication(home.file("Docs/table.csv")).outcome, OpenOutcome::Started);
    ASSERT_TRUE(waitForOpened(2));
    EXPECT_TRUE(opened().at(1).endsWith("/Docs/table.csv|" + folder())) << opened().at(1).toStdString();
    EXPECT_TRUE(asked().contains("query default text/csv"));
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
    EXPECT_EQ(asked(), QStringList{"query default application/octet-stream"}) << "the programs were refused before any question";

    // One document opened after them: the stand-in holds that one and nothing before it.
    EXPECT_EQ(OpenWithAssociatedApplication(doc("memo.txt", "Meeting at ten.\n")).outcome, OpenOutcome::Started);
    ASSERT_TRUE(waitForOpened(1));
    EXPECT_EQ(opened().size(), 1);
    EXPECT_TRUE(opened().at(0).startsWith(home.file("Docs/memo.txt") + '|')) << opened().at(0).toStdString();
}

TEST_F(ShellOpenTest, MissingDesktopToolsAreAnUnknownError)
{
    const QString letter = doc("letter.pdf", "%PDF-1.4\n");
    const QString unknown = "An unknown error occurred while attempting to launch the application.";
    ASSERT_TRUE(QFile::remove(bin() + "/xdg-open"));
    qf::shell::OpenResult result = OpenWithAssociatedApplication(letter);
    EXPECT_EQ(result.outcome, OpenOutcome::LaunchFailed);
    EXPECT_EQ(result.message, unknown);
    EXPECT_EQ(asked().size(), 1) << "the association was found first";

    ASSERT_TRUE(QFile::remove(bin() + "/xdg-mime"));
    result = OpenWithAssociatedApplication(letter);
    EXPECT_EQ(result.outcome, OpenOutcome::LaunchFailed);
    EXPECT_EQ(result.message, unknown);
}

} // namespace
