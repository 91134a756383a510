// The marks file: every kind and attribute written and read back alike, also from a copy whose
// lines end in CR LF; damaged files and files of a later format version refused with the file's
// name; MarkList's load and save keeping the marks of other pages and never writing over a file
// it cannot read.
#include "fixtures/marksfiles.h"
#include "platform/annotation/markfile.h"
#include "platform/annotation/marklist.h"
#include "platform/error.h"
#include "platform/files/fileio.h"
#include "support/test_env.h"
#include <gtest/gtest.h>

namespace {

using namespace qf::annotation;

// The first tests turn lists of marks into bytes and back in memory, where this name is just
// looked for in the error texts. The fixture's tests use it for a real file under a temporary
// home: three pages of marks are written, a MarkList loads, changes and saves a page, and the file
// is read afresh to compare. The last test needs no file and checks the numbers by which marks are
// walked, selected and removed.
const QString kName = QStringLiteral("ANNOTE7/00000/00000042.ART");

// The description of the error that reading the bytes raises, or "" when they are read.
QString ReadError(const QByteArray& bytes)
{
    // Only QfError is caught, so another exception fails the calling test. The number is checked
    // with EXPECT, which lets the description still reach the caller.
    try {
        MarksFromBytes(bytes, kName);
    } catch (const qf::QfError& e) {
        EXPECT_EQ(e.number(), BadMarksFile) << e.description().toStdString();
        return e.description();
    }
    return {};
}

TEST(MarksFile, EveryKindAndAttributeComesBackAlike)
{
    // Page 3 comes before page 1 and the lists are compared in order, so a writer that sorted by
    // page would fail here.
    QList<Mark> marks = qffixture::MarksOfEveryKind(3);
    marks += qffixture::MarksOfEveryKind(1);
    marks.append(Mark{}); // the defaults too
    const QByteArray bytes = MarksToBytes(marks);
    EXPECT_TRUE(bytes.startsWith("QUILLFILE-MARKS 1\n")) << "the first line names the format and its version";
    EXPECT_EQ(MarksFromBytes(bytes, kName), marks);

    QByteArray crlf = bytes;
    crlf.replace("\n", "\r\n");
    EXPECT_EQ(MarksFromBytes(crlf, kName), marks) << "a copy whose lines end in CR LF";

    EXPECT_TRUE(MarksFromBytes(MarksToBytes({}), kName).isEmpty());
}

TEST(MarksFile, DamagedAndLaterFilesAreRefusedNamingTheFile)
{
    const QByteArray good = MarksToBytes(qffixture::MarksOfEveryKind(1).mid(0, 2)); // a stroke and a rectangle
    // The unaltered bytes must be readable, or the cases below could be refused for a reason other
    // than their own change.
    ASSERT_TRUE(ReadError(good).isEmpty());
    // Changes a copy of the good bytes at every place where the text occurs. The check that it
    // occurs matters: if the written form changed, the bytes would stay good and the case would
    // test nothing.
    auto replaced = [&](const char* from, const char* to) {
        QByteArray b = good;
        EXPECT_TRUE(b.contains(from)) << from;
        return b.replace(from, to);
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Cutting at the last "marks 2" leaves both marks whole but takes off the closing count, while
    // cutting at the first "end" stops within the first mark. Version 0 counts as damage; only a
    // higher version gets the other message.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"another format", QByteArray("PNG\n")},
        {"version 0", replaced("QUILLFILE-MARKS 1", "QUILLFILE-MARKS 0")},
        {"cut off before the count", good.left(good.lastIndexOf("marks 2"))},
        {"cut off inside a mark", good.left(good.indexOf("end\n"))},
        {"a count that does not match", replaced("marks 2", "marks 3")},
        {"lines after the count", good + "mark 4\n"},
        {"an item missing", replaced("linesize 2\n", "")},
        {"an item twice", replaced("linesize 2\n", "linesize 2\nlinesize 2\n")},
        {"an unknown item", replaced("linesize 2\n", "linesize 2\ncolour 5\n")},
        {"a tool that draws no marks", replaced("mark 4\n", "mark 7\n")},
        {"a rectangle on a stroke", replaced("mark 4\n", "mark 5\n")},
        {"three numbers for a rectangle", replaced("rect 32.5 8 100.75 51", "rect 32.5 8 100.75")},
        {"a negative width", replaced("rect 32.5 8 100.75 51", "rect 33.5 8 -1 51")},
        {"an odd number of coordinates", replaced("points 10.5 20.25 ", "points 10.5 ")},
        {"a number that is none", replaced("linesize 2\n", "linesize two\n")},
        {"a flag that is neither 0 nor 1", replaced("fontitalic 1", "fontitalic yes")},
        {"a text without quotes", replaced("fontname \"Courier New\"", "fontname Courier New")},
        {"a quote left unescaped", replaced("fontname \"Courier New\"", "fontname \"Courier\"New\"")},
        {"an unknown escape", replaced("fontname \"Courier New\"", "fontname \"Courier\\q\"")},
        {"not UTF-8", replaced("fontname \"Courier New\"", "fontname \"Courier \xff\"")},
    };
    for (const Case& c : cases) {
        const QString error = ReadError(c.bytes);
        EXPECT_TRUE(error.contains(kName)) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String("damaged"))) << c.what << ": " << error.toStdString();
    }

    const QString later = ReadError(replaced("QUILLFILE-MARKS 1", "QUILLFILE-MARKS 2"));
    EXPECT_TRUE(later.contains(kName)) << later.toStdString();
    EXPECT_TRUE(later.contains(QLatin1String("later version"))) << later.toStdString();
}

// Marks of pages 1, 2 and 3 in one file.
class MarkListFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = home.file(kName);
        // Page 2, for example, gets rectangles at (2, 2) and (50, 52). Two differing marks per
        // page let a test remove one and still tell which is left.
        for (int page : {1, 2, 3})
            stored[page] = {qffixture::RedRectangle(page, QRectF(page, page, 10, 10)),
                            qffixture::RedRectangle(page, QRectF(50, 50 + page, 5, 5))};
        qffixture::WriteMarksFile(path, stored[1] + stored[2] + stored[3]);
    }
    // Reads the file anew at each call, so it shows what was saved and not what a list holds. The
    // marks keep the file's order.
    QList<Mark> onPage(int page) const
    {
        QList<Mark> marks;
        for (const Mark& m : ReadMarksFile(path))
            if (m.page == page) marks.append(m);
        return marks;
    }
    qftest::TempHome home;
    QString path;
    std::map<int, QList<Mark>> stored;
};

TEST_F(MarkListFileTest, LoadsThePageAndSavesItBesideTheOtherPages)
{
    MarkList list;
    list.Load(path, 2);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(list.First()), stored[2][0]);

    list.Remove(list.First());
    const Mark drawn = qffixture::MarksOfEveryKind(2)[0];
    list.Add(drawn);
    list.Save(path, 2, true);
    EXPECT_EQ(onPage(1), stored[1]);
    EXPECT_EQ(onPage(3), stored[3]);
    EXPECT_EQ(onPage(2), (QList<Mark>{stored[2][1], drawn})) << "the page's marks are the list's";

    // Without replacing, the page's stored marks stay beside the list's (marks drawn while the
    // stored ones were not shown).
    MarkList unseen;
    // The mark was made for page 2 but is saved to pages 3 and 4 below. Save gives it the page it
    // is told, so the mark expected on page 3 is the one made for page 3.
    unseen.Add(drawn);
    unseen.Save(path, 3, false);
    EXPECT_EQ(onPage(3), stored[3] + QList<Mark>{qffixture::MarksOfEveryKind(3)[0]});
    EXPECT_EQ(onPage(1), stored[1]);

    list.Load(QString(), 1);
    EXPECT_EQ(list.Count(), 0) << "an empty path empties the page";

    const QString fresh = home.file(QStringLiteral("new.ART"));
    unseen.Save(fresh, 4, true);
    ASSERT_EQ(ReadMarksFile(fresh).size(), 1) << "a file that was not there is made";
    EXPECT_EQ(ReadMarksFile(fresh)[0].page, 4);
}

TEST_F(MarkListFileTest, AFileItCannotReadIsNeverWrittenOver)
{
    const QByteArray good = qf::ReadFileBytes(path);
    const QByteArray later = QByteArray(good).replace("QUILLFILE-MARKS 1", "QUILLFILE-MARKS 2");
    const QByteArray damaged = good.left(good.size() / 2);
    for (const QByteArray& bytes : {later, damaged}) {
        qf::WriteFileBytes(path, bytes);
        MarkList list;
        // A mark is put in first so that the count of 0 after the failed Load shows that the list
        // is emptied even when Load throws.
        list.Add(qffixture::RedRectangle(1, QRectF(0, 0, 1, 1)));
        EXPECT_THROW(list.Load(path, 1), qf::QfError);
        EXPECT_EQ(list.Count(), 0) << "the page shows no marks";
        // The list is empty again, so this gives Save something to write. Save must refuse even
        // when told to replace the page, since it cannot read the other pages' marks that it has
        // to keep.
        list.Add(qffixture::RedRectangle(1, QRectF(0, 0, 1, 1)));
        EXPECT_THROW(list.Save(path, 1, true), qf::QfError);
        EXPECT_EQ(qf::ReadFileBytes(path), bytes) << "the file is left as it was";
    }
}

TEST(MarkList, NumbersStayWhileMarksAreDeletedOnTheWalk)
{
    MarkList list;
    // The marks get the numbers 0 to 4 and stand at x = 0, 20, 40, 60 and 80, so a mark's place
    // tells its number.
    for (int i = 0; i < 5; ++i) list.Add(qffixture::RedRectangle(1, QRectF(i * 20, 0, 10, 10)));
    for (int n : {0, 2, 3}) list.Select(n, true);
    EXPECT_EQ(list.SelectedCount(), 3);
    // The viewer's walk: the next number is fetched before the mark is deleted.
    for (int n = list.First(); n >= 0;) {
        const int next = list.Next(n);
        if (list.IsSelected(n)) list.Remove(n);
        n = next;
    }
    // Marks 0, 2 and 3 are gone, while 1 and 4 keep their numbers instead of moving up to 0 and 1.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.First(), 1);
    EXPECT_EQ(list.Next(1), 4);
    EXPECT_EQ(list.Next(2), 4) << "a walk continues from a deleted number";
    EXPECT_EQ(list.Next(4), -1);
    EXPECT_EQ(list.At(4).rect, QRectF(80, 0, 10, 10));
    EXPECT_FALSE(list.IsSelected(2));
    EXPECT_THROW(list.Remove(2), qf::QfError);
    while (list.First() >= 0) list.Remove(list.First());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.First(), -1);
}

} // namespace
