// The file helpers: what they read and write, and the runtime's error number for each failure
// that callers tell apart.
#include "platform/error.h"
#include "platform/files/fileio.h"
#include "platform/files/paths.h"
#include "support/test_env.h"
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The tests call the file helpers with archive paths, often in another letter case or through a
// mapped drive, on a small folder tree made anew under a temporary home. The results are mostly
// checked with put and get, which use QFile directly, so that a fault in a helper cannot hide
// itself. Failures are compared by the number that the thrown QfError carries.
class FileIo : public ::testing::Test {
protected:
    qftest::TempHome home;
    // Initialised from home, so it must stay declared after it.
    QString root = home.path();

    void SetUp() override
    {
        // The mounts are kept outside the fixture and would carry over from one test to the next,
        // so they are cleared both before and after.
        qf::ClearDriveMounts();
        ASSERT_TRUE(QDir().mkpath(root + "/Group/Sub"));
        put(root + "/Group/Page.txt", "one\r\ntwo\r\n");
    }
    void TearDown() override { qf::ClearDriveMounts(); }

    // The ASSERT needs a function that returns void, and its failure leaves only put; the calling
    // test goes on.
    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker text keeps a file that cannot be opened apart from an empty one.
    static QByteArray get(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(FileIo, FailuresCarryTheRuntimeFileErrorNumbers)
{
    qf::SetDriveMount('E', root + "/no-disc"); // a drive whose folder is not there
    struct Case {
        const char* what;
        std::function<void()> call;
        long number;
    };
    // A local copy that the lambdas can capture by value, so that they don't depend on the fixture
    // object.
    const QString r = root;
    // The numbers separate what is wrong along the path: 53 when the folder is there but the file
    // is not, 76 when a folder is missing, 75 when something is there that does not allow the
    // action. A drive without a mapping gives 68, one mapped to a missing folder 71.
    const Case cases[] = {
        {"read of a missing file", [r] { qf::ReadFileBytes(r + "\\GROUP\\NONE.TXT"); }, 53},
        {"read in a missing folder", [r] { qf::ReadFileBytes(r + "\\NOPE\\PAGE.TXT"); }, 76},
        {"read of a folder", [r] { qf::ReadFileBytes(r + "\\GROUP\\SUB"); }, 75},
        {"read of an empty name", [] { qf::ReadFileBytes("  "); }, 52},
        {"read on an unmapped drive", [] { qf::ReadFileBytes("Q:\\DG001\\DATAGRP.MDB"); }, 68},
        {"read on a drive without its folder", [] { qf::ReadFileBytes("E:\\DG001\\DATAGRP.MDB"); }, 71},
        {"write in a missing folder", [r] { qf::WriteFileBytes(r + "\\NOPE\\X.TXT", "x"); }, 76},
        {"write over a folder", [r] { qf::WriteFileBytes(r + "\\GROUP\\SUB", "x"); }, 75},
        {"append in a missing folder", [r] { qf::AppendTextFile(r + "/NOPE/ERRORS.LOG", "x"); }, 76},
        {"delete a missing file", [r] { qf::DeleteFile(r + "\\GROUP\\NONE.TXT"); }, 53},
        {"make a folder that exists", [r] { qf::MakeFolder(r + "\\group"); }, 75},
        {"make a folder in a missing one", [r] { qf::MakeFolder(r + "\\NOPE\\NEW"); }, 76},
        {"remove a folder that is not empty", [r] { qf::RemoveFolder(r + "\\GROUP"); }, 75},
        {"remove a missing folder", [r] { qf::RemoveFolder(r + "\\NOPE"); }, 76},
        {"copy a missing file", [r] { qf::CopyFileTo(r + "\\GROUP\\NONE.TXT", r + "/X.TXT"); }, 53},
        {"copy a file onto itself", [r] { qf::CopyFileTo(r + "\\GROUP\\PAGE.TXT", r + "/Group/Page.txt"); }, 75},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const qf::QfError& e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
            EXPECT_FALSE(e.description().isEmpty()) << c.what;
        }
    }
    // Copying a file onto itself under another spelling is the risk here: opening the target for
    // writing would empty the source before it was read.
    EXPECT_EQ(get(root + "/Group/Page.txt"), "one\r\ntwo\r\n") << "the failed copy left the file alone";
}

TEST_F(FileIo, ExistenceTestsNeverFail)
{
    // The drives that make a read fail with 71 (E) and 68 (Q) must simply give false here.
    qf::SetDriveMount('E', root + "/no-disc");
    EXPECT_TRUE(qf::FileExists(root + "\\GROUP\\PAGE.TXT"));
    EXPECT_FALSE(qf::FileExists(root + "\\GROUP\\SUB"));
    EXPECT_TRUE(qf::FolderExists(root + "\\group\\sub\\"));
    EXPECT_FALSE(qf::FolderExists(root + "\\GROUP\\PAGE.TXT"));
    for (const char* unreachable : {"Q:\\X", "E:\\X", ""}) {
        EXPECT_FALSE(qf::FileExists(unreachable)) << unreachable;
        EXPECT_FALSE(qf::FolderExists(unreachable)) << unreachable;
    }
}

TEST_F(FileIo, ReadsAndWritesThroughTheArchivesPaths)
{
    qf::SetDriveMount('D', root);
    EXPECT_EQ(qf::ReadFileBytes("d:\\GROUP\\PAGE.TXT"), "one\r\ntwo\r\n");

    qf::WriteFileBytes("D:\\group\\sub\\NEW.BIN", "abc");
    EXPECT_EQ(get(root + "/Group/Sub/NEW.BIN"), "abc");
    // The name differs from NEW.BIN only in case. On a case-sensitive system, writing it as given
    // would leave two files side by side.
    qf::WriteFileBytes("D:\\group\\sub\\new.bin", "xy");
    EXPECT_EQ(get(root + "/Group/Sub/NEW.BIN"), "xy") << "replaced the file of the other spelling";

    qf::CopyFileTo("D:\\GROUP\\PAGE.TXT", "D:\\GROUP\\SUB\\NEW.BIN");
    EXPECT_EQ(get(root + "/Group/Sub/NEW.BIN"), "one\r\ntwo\r\n");

    qf::DeleteFile("D:\\GROUP\\SUB\\NEW.BIN");
    EXPECT_FALSE(QFile::exists(root + "/Group/Sub/NEW.BIN"));
    qf::MakeFolder("D:\\GROUP\\SUB\\IMG2");
    EXPECT_TRUE(QFileInfo(root + "/Group/Sub/IMG2").isDir());
    qf::RemoveFolder("D:\\GROUP\\SUB\\img2");
    EXPECT_FALSE(QFileInfo::exists(root + "/Group/Sub/IMG2"));
}

// The copy goes a block at a time: files of no bytes, of exactly a block and across block edges
// come out byte for byte, over a longer file that was there before and is cut to the new length.
TEST_F(FileIo, CopiesByteForByteAcrossCopyBlocks)
{
    qf::SetDriveMount('D', root);
    const qsizetype block = qf::kCopyBlockBytes;
    // The sizes follow the helper's own block size, so they stay on its edges if it changes. The
    // last one needs two full blocks and a part of 333 bytes.
    for (const qsizetype size : {qsizetype(0), qsizetype(5), block - 1, block, block + 1, 2 * block + 333}) {
        QByteArray bytes(size, Qt::Uninitialized);
        // A xorshift generator: the same size gives the same bytes on every run. The start must
        // not be zero, because the generator would then yield only zeros.
        quint32 x = 2463534242u + quint32(size);
        for (char& b : bytes) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5; // every byte value, NUL, CR and LF among them
            b = char(x >> 24);
        }
        put(root + "/Group/Source.bin", bytes);
        // Longer than the largest source (1000 bytes past two blocks against 333), so a target
        // that is not cut shows a tail of z.
        put(root + "/Group/Sub/Copy.bin", QByteArray(2 * block + 1000, 'z'));
        qf::CopyFileTo("D:\\GROUP\\SOURCE.BIN", "D:\\GROUP\\SUB\\COPY.BIN");
        // Compared inside EXPECT_TRUE so that a failure does not print both files' contents.
        EXPECT_TRUE(get(root + "/Group/Sub/Copy.bin") == bytes) << "a file of " << size << " bytes";
    }
}

TEST_F(FileIo, TextIsCodePage1252WithCrLfWrittenAndAnyLineEndRead)
{
    const QString log = root + "/ERRORS.LOG";
    qf::AppendTextFile(log, QString::fromUtf8("first é"));
    qf::AppendTextFile(log, "second");
    EXPECT_EQ(get(log), "first \xe9\r\nsecond\r\n");

    // Replaces the two lines logged above. Each LF becomes CR LF, and the last line gets an end
    // although the text has none.
    qf::WriteTextFile(log, "a\nb\n\nc");
    EXPECT_EQ(get(log), "a\r\nb\r\n\r\nc\r\n");

    // CR LF counts as one line end, and so does a lone LF or CR. The pair of CR LF after "four"
    // gives one empty line, and "six" counts without an end.
    put(log, "one\r\ntwo\nthree\rfour\r\n\r\nsix");
    EXPECT_EQ(qf::ReadTextLines(log), QStringList({"one", "two", "three", "four", "", "six"}));
}

} // namespace

// Gives 0 when no QfError is thrown; other exceptions pass through to the test.
long errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const qf::QfError& e) {
        return e.number();
    }
    return 0;
}

TEST_F(FileIo, FolderTreeGoesWithoutFollowingLinks)
{
    // Outside the tree: a folder and a file that links inside it point to; they must stay.
    ASSERT_TRUE(QDir().mkpath(root + "/Outside"));
    put(root + "/Outside/keep.txt", "kept");
    ASSERT_TRUE(QDir().mkpath(root + "/Tree/Deep/Deeper"));
    put(root + "/Tree/a.txt", "a");
    put(root + "/Tree/Deep/Deeper/b.txt", "b");
    // A plain directory listing leaves out hidden files, and one left behind would keep its folder
    // from being removed.
    put(root + "/Tree/Deep/.hidden", "h");
    ASSERT_TRUE(QFile::link(root + "/Outside", root + "/Tree/Deep/folderlink"));
    ASSERT_TRUE(QFile::link(root + "/Outside/keep.txt", root + "/Tree/filelink"));
    QFile readOnly(root + "/Tree/Deep/Deeper/b.txt");
    // A file without write permission must not stop the removal.
    ASSERT_TRUE(readOnly.setPermissions(QFileDevice::ReadOwner));

    qf::RemoveFolderTree(root + "/Tree");
    EXPECT_FALSE(QFileInfo::exists(root + "/Tree"));
    EXPECT_EQ(get(root + "/Outside/keep.txt"), "kept");
    EXPECT_EQ(QDir(root + "/Outside").entryList(QDir::Files), QStringList{"keep.txt"});
    // A missing folder is "path not found"; a file is no folder.
    EXPECT_EQ(errorOf([&] { qf::RemoveFolderTree(root + "/Tree"); }), qf::fileerr::PathNotFound);
    EXPECT_EQ(errorOf([&] { qf::RemoveFolderTree(root + "/Group/Page.txt"); }), qf::fileerr::PathNotFound);
}

TEST_F(FileIo, MadeWritableFileCanBeChangedAgain)
{
    const QString path = root + "/Group/Page.txt";
    QFile f(path);
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner));
    qf::MakeFileWritable(path);
    EXPECT_TRUE(QFileInfo(path).permissions().testFlag(QFileDevice::WriteOwner));
    // The folder exists and only the file is missing, so the error is file not found rather than
    // path not found.
    EXPECT_EQ(errorOf([&] { qf::MakeFileWritable(root + "/Group/none.txt"); }), qf::fileerr::FileNotFound);
}
