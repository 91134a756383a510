// The path layer: archive paths with backslashes and any letter case found on this system's
// case-sensitive files, and drive letters mapped to configured folders.
#include "platform/files/paths.h"
#include "support/test_env.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh tree with mixed-case names and no drive mounts, then compares the paths
// returned with the spelling on disk. MapDrive only swaps the drive for its folder and turns the
// separators, while ResolvePath also looks up each component's real spelling. Both give no value
// for an unmapped drive.
class Paths : public ::testing::Test {
protected:
    qftest::TempHome home;
    QString root = home.path();

    void SetUp() override
    {
        // Mounts outlive a single test, so one left by an earlier test could change the results
        // here.
        qf::ClearDriveMounts();
        ASSERT_TRUE(QDir().mkpath(root + "/Data/Img1"));
        QFile f(root + "/Data/Img1/00000001.tif");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void TearDown() override { qf::ClearDriveMounts(); }
};

TEST_F(Paths, FindsEachComponentWithoutRegardToCase)
{
    struct Case {
        QString in;
        QString out;
    };
    // In DATA\TXT1\PAGE.TXT the first folder is found as Data, but nothing matches TXT1, so the
    // rest keeps its given case. A trailing separator is kept too.
    const Case cases[] = {
        {root + "\\DATA\\IMG1\\00000001.TIF", root + "/Data/Img1/00000001.tif"},
        {root + "/data/img1/", root + "/Data/Img1/"},
        {root + "\\Data\\Img1\\00000001.tif", root + "/Data/Img1/00000001.tif"},
        // what exists under no spelling is kept as given, so it can still be created
        {root + "\\DATA\\TXT1\\PAGE.TXT", root + "/Data/TXT1/PAGE.TXT"},
        {root + "\\DATA\\IMG1\\NEW.TIF", root + "/Data/Img1/NEW.TIF"},
    };
    for (const Case& c : cases) EXPECT_EQ(qf::ResolvePath(c.in), c.out) << c.in.toStdString();
}

TEST_F(Paths, AnExactNameWinsOverAnotherSpelling)
{
    // Now Img1 and IMG1 stand side by side, which needs a case-sensitive file system. Taking the
    // first match that ignores case could return the wrong one.
    ASSERT_TRUE(QDir().mkpath(root + "/Data/IMG1"));
    EXPECT_EQ(qf::ResolvePath(root + "\\Data\\IMG1"), root + "/Data/IMG1");
    EXPECT_EQ(qf::ResolvePath(root + "\\Data\\Img1"), root + "/Data/Img1");
}

TEST_F(Paths, DriveLettersMapToTheirFolders)
{
    // The letter's case does not matter when setting or asking, and the folder comes back with a
    // slash at its end, ready for the rest of the path.
    qf::SetDriveMount('d', root + "/cd");
    ASSERT_TRUE(QDir().mkpath(root + "/cd/DG001"));

    EXPECT_EQ(qf::DriveMount('D'), root + "/cd/");
    // The file was not created: MapDrive works on the text alone and does not need the target to
    // exist.
    EXPECT_EQ(qf::MapDrive("D:\\DG001\\DATAGRP.MDB"), root + "/cd/DG001/DATAGRP.MDB");
    EXPECT_EQ(qf::MapDrive("d:"), root + "/cd/");
    EXPECT_EQ(qf::ResolvePath("d:\\dg001\\"), root + "/cd/DG001/");
    EXPECT_EQ(qf::MapDrive(root + "\\Data"), root + "/Data") << "a path without a drive only changes separators";

    EXPECT_EQ(qf::MapDrive("Q:\\DG001"), std::nullopt) << "an unmapped drive is left to the caller";
    EXPECT_EQ(qf::ResolvePath("Q:\\DG001"), std::nullopt);
    qf::SetDriveMount('D', QString());
    EXPECT_EQ(qf::MapDrive("D:\\DG001"), std::nullopt) << "an empty folder removes the mapping";
}

TEST(PathText, DriveLetterAndSeparators)
{
    EXPECT_EQ(qf::DriveLetter("d:\\x"), QChar('D'));
    EXPECT_EQ(qf::DriveLetter("E:"), QChar('E'));
    EXPECT_TRUE(qf::DriveLetter("/tmp/x").isNull());
    // A colon in second place is not enough, as the first character must be a letter; the next
    // check shows that a letter without the colon is no drive either.
    EXPECT_TRUE(qf::DriveLetter("1:\\x").isNull());
    EXPECT_TRUE(qf::DriveLetter("D").isNull());
    EXPECT_EQ(qf::ToSlashes("\\\\server\\share\\a"), "//server/share/a");
}

} // namespace
