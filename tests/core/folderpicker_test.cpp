// The folder picker's parts outside the window: mount points in place of drives, the mount point
// that holds a folder, and Create Dir's checks and creation.
#include "core/folderpicker.h"
#include "support/test_env.h"
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace qf;

// Checks the folder picker's logic without opening a window. MountPoints is checked against the
// machine the test runs on, so only rules that hold on any system are asked of it, while
// MountPointOf works on a fixed list and gives the same answers everywhere. CreateNewFolder works
// on real folders under a temporary home, and its cases share one parent folder, so what an
// earlier case makes is still there for the later ones.
TEST(FolderPicker, MountPointsHoldTheRootAndTheHomeFolder)
{
    const QStringList points = MountPoints();
    EXPECT_TRUE(points.contains("/"));
    EXPECT_TRUE(points.contains(QDir::homePath() + '/'));
    for (const QString& p : points) EXPECT_TRUE(p.endsWith('/')) << qPrintable(p);
    EXPECT_EQ(points.size(), QSet<QString>(points.begin(), points.end()).size()) << "no repeats";
}

TEST(FolderPicker, TheMountPointOfAFolderIsItsLongestPrefix)
{
    // The closing slash limits a match to whole folder names: "/home/anna/" does not start with
    // "/home/ann/" and falls back to "/". "/home/ann" must still match although its own slash is
    // missing.
    const QStringList points{"/", "/home/ann/", "/media/cd/", "/media/cd2/"};
    struct Case {
        const char* folder;
        const char* point;
    };
    const Case cases[] = {
        {"/home/ann/data/", "/home/ann/"}, {"/home/ann", "/home/ann/"},  {"/home/anna/", "/"},
        {"/media/cd2/x", "/media/cd2/"},   {"/media/cd/", "/media/cd/"}, {"/tmp/", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(MountPointOf(c.folder, points), c.point) << c.folder;
}

TEST(FolderPicker, CreateDirChecksTheNameThenMakesTheFolder)
{
    qftest::TempHome home;
    const QString parent = home.path() + '/';
    // Typed names are upper-cased before the check, so "old" meets this folder and gives Exists.
    QDir().mkdir(parent + "OLD");
    struct Case {
        const char* typed;
        NewFolderOutcome outcome;
        const char* made;
    };
    const Case cases[] = {
        {"new", NewFolderOutcome::Created, "NEW"},        {"  two words ", NewFolderOutcome::Created, "TWO WORDS"},
        {"   ", NewFolderOutcome::NothingTyped, nullptr}, {"", NewFolderOutcome::NothingTyped, nullptr},
        {"a/b", NewFolderOutcome::InvalidName, nullptr},  {"..\\x", NewFolderOutcome::InvalidName, nullptr},
        {"old", NewFolderOutcome::Exists, nullptr},       {"..", NewFolderOutcome::Exists, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Taken anew for each case, because NEW and TWO WORDS stay in the parent once made.
        const QStringList before = QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const NewFolder made = CreateNewFolder(parent, c.typed);
        EXPECT_EQ(made.outcome, c.outcome);
        if (c.made) {
            EXPECT_EQ(made.folder, parent + c.made + '/');
            EXPECT_TRUE(QFileInfo(parent + c.made).isDir());
        } else {
            EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before) << "nothing made";
        }
    }
    // A missing parent is not created along the way; the call reports Failed.
    EXPECT_EQ(CreateNewFolder(parent + "missing/", "x").outcome, NewFolderOutcome::Failed);
}

} // namespace
