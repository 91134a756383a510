// Text notes: the stamp, the note file's encoding and short files, saving, reading and clearing
// under the number of the page shown, Show Textual Annotation's button, and read-only viewers.
#include "fixtures/annotations.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include "viewer/annotenotes.h"
#include "viewer/viewer_fixture.h"
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;

// An empty text gives the stamp alone. Otherwise the stamp gets a line of its own: a line end
// already closing the text is used as it is, and one is put in where the text has none, so both
// "Seen." and "Seen.\r\n" come out the same.
TEST(TextNote, TheStampFollowsTheText)
{
    // Month and day differ here, so a stamp that swapped them would read 04/03/2026 and fail.
    const QDate day(2026, 3, 4);
    EXPECT_EQ(qf::StampedNote(QString(), day, "ANN"), QStringLiteral("03/04/2026 (ANN):"));
    EXPECT_EQ(qf::StampedNote("Seen.\r\n", day, "ANN"), QStringLiteral("Seen.\r\n03/04/2026 (ANN):"));
    EXPECT_EQ(qf::StampedNote("Seen.", day, "ANN"), QStringLiteral("Seen.\r\n03/04/2026 (ANN):"));
}

TEST(TextNote, FilesAreReadWholeLessTheirClosingLineEnd)
{
    struct Case {
        QByteArray file;
        QString text;
    };
    // Exactly one closing CR LF is taken off; a lone CR or LF is text and stays, and of two
    // closing pairs the first survives. Bytes E9 and 80 are é and € in code page 1252, while a
    // file that begins with EF BB BF is read as UTF-8, where CE A9 is Ω.
    const Case cases[] = {
        {"", ""},
        {"A", "A"},
        {"\r\n", ""},
        {"\r", "\r"},
        {"AB\r\n", "AB"},
        {"AB\n", "AB\n"},
        {"one\r\ntwo\r\n\r\n", "one\r\ntwo\r\n"},
        {"caf\xe9 \x80\r\n", QStringLiteral("café €")},
        {"\xEF\xBB\xBF\xCE\xA9mega\r\n", QStringLiteral("Ωmega")},
    };
    // The bytes are printed as hex because a bare CR or LF would be invisible in the failure
    // message.
    for (const Case& c : cases) EXPECT_EQ(qf::DecodeNote(c.file), c.text) << c.file.toHex().toStdString();

    EXPECT_EQ(qf::EncodeNote(QStringLiteral("café €")), QByteArray("caf\xe9 \x80\r\n"))
        << "code page 1252 while it holds every character";
    // Code page 1252 has neither Ω nor ✓, so encoding must change to UTF-8 and put the byte order
    // mark in front. The round trip also shows that the line end added by encoding is the one
    // decoding removes.
    const QString greek = QStringLiteral("Ωmega ✓");
    EXPECT_TRUE(qf::EncodeNote(greek).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(qf::DecodeNote(qf::EncodeNote(greek)), greek);
}

// Puts page 1 of a two-page document on show in project 5. A test moves to the other page by
// setting gPageNum, with no page display involved.
class TextNotes : public qftest::ViewerTest {
protected:
    TextNotes()
        : ViewerTest({5, QStringLiteral("CLAIMS")})
    {}

    void SetUp() override
    {
        ViewerTest::SetUp();
        qf::CurrentUser.gUserName = QStringLiteral("CLERK");
        // The page text is a run of eight-character keys, one for each page: page 1 is 00100001
        // and page 2 is 00099001. The rows the tests add must use these keys to belong to the page
        // shown.
        SetCurrentPage(2, QStringLiteral("CD000123"), QStringLiteral("0010000100099001"), 1);
    }
    // A page's note (DAT) and its drawn marks (ART) share one number, which is why clearing the
    // note must look for marks before giving the number up.
    QString Dat(qint32 number) { return AnnoteFileOf(project, number, "DAT"); }
    QString Art(qint32 number) { return AnnoteFileOf(project, number, "ART"); }
};

TEST_F(TextNotes, AOneLineNoteIsStoredAndReadBack)
{
    // Set beforehand so that a save which left the flag off would be noticed.
    r.host.procAnotBtn = true;
    // The spaces around the text are trimmed before it is stored; the file holds the 20 characters
    // that remain and a CR LF.
    qf::SaveTextAnnote(r.host, QStringLiteral("  Checked by the clerk  "));
    EXPECT_EQ(CurrentDocument.gAnnoteID, 1);
    EXPECT_EQ(qf::ReadFileBytes(Dat(1)), QByteArray("Checked by the clerk\r\n"));
    EXPECT_EQ(AnnoteRows(project), QStringList{"00100001|CD000123|1"});
    EXPECT_EQ(r.trace, QStringList{"Tool20 down quiet"});
    EXPECT_TRUE(r.host.procAnotBtn) << "ProcAnotBtn as it was";
    // Forgetting the number forces the load to find it again through the page's row.
    CurrentDocument.gAnnoteID = 0;
    EXPECT_EQ(qf::LoadTextAnnote(), QStringLiteral("Checked by the clerk"));

    // The second save replaces the first note under the same number, this time with characters
    // outside code page 1252 and a line end inside the text.
    const QString typed = QStringLiteral("Ωmega ✓ noted\r\nsecond line");
    qf::SaveTextAnnote(r.host, typed);
    EXPECT_EQ(qf::LoadTextAnnote(), typed) << "every character typed";
}

TEST_F(TextNotes, ClearingRemovesTheFileAndTheRowUnlessThePageHasMarks)
{
    // Page 1 gets a note only, page 2 a note and marks, so clearing must treat their rows
    // differently.
    AddAnnoteRows(project,
                  {{QStringLiteral("00100001"), QStringLiteral("CD000123"), 1},
                   {QStringLiteral("00099001"), QStringLiteral("CD000123"), 2}});
    WriteNoteFile(project, 1, QStringLiteral("one"));
    WriteNoteFile(project, 2, QStringLiteral("two"));
    qf::WriteFileBytes(Art(2), "marks");

    r.host.textDown = true;
    // A text of blanks counts as empty after trimming, so this save is a deletion: file and row
    // go, the number returns to 0 and the button comes up.
    qf::SaveTextAnnote(r.host, QStringLiteral("   "));
    EXPECT_FALSE(qf::FileExists(Dat(1)));
    EXPECT_EQ(CurrentDocument.gAnnoteID, 0);
    EXPECT_FALSE(r.host.textDown);

    // The number is still 0 from the step before, so the save has to look up number 2 itself
    // before it can delete that page's note.
    CurrentDocument.gPageNum = 2;
    qf::SaveTextAnnote(r.host, QString());
    EXPECT_FALSE(qf::FileExists(Dat(2)));
    EXPECT_TRUE(qf::FileExists(Art(2)));
    EXPECT_EQ(CurrentDocument.gAnnoteID, 2) << "the page keeps its number for its marks";
    EXPECT_EQ(AnnoteRows(project), QStringList{"00099001|CD000123|2"});
}

// A number left from a page looked up earlier is never the note's: each use looks the page up.
TEST_F(TextNotes, TheNoteIsAlwaysThatOfThePageShown)
{
    AddAnnoteRows(project, {{QStringLiteral("00100001"), QStringLiteral("CD000123"), 1}});
    WriteNoteFile(project, 1, QStringLiteral("page one"));
    qf::CurrentRights.gRights = QStringLiteral("1111");
    // Number 1 belongs to page 1 while page 2 is made the page shown, so code that trusted the
    // number would read or overwrite the wrong note.
    CurrentDocument.gAnnoteID = 1;
    CurrentDocument.gPageNum = 2;
    // A page without a note gives no value at all, which callers can tell from an empty text.
    EXPECT_EQ(qf::LoadTextAnnote(), std::nullopt);
    const std::optional<qf::TextNoteView> view = qf::PrepareTextAnnote(r.host, QDate(2026, 1, 2));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->text, QStringLiteral("01/02/2026 (CLERK):")) << "only the stamp: page 1's note is not this page's";
    EXPECT_FALSE(r.host.textDown);
    qf::SaveTextAnnote(r.host, QStringLiteral("page two"));
    // Page 2 had no row, so saving takes a new number: the largest in the table, 1, plus one.
    EXPECT_EQ(CurrentDocument.gAnnoteID, 2);
    EXPECT_EQ(qf::ReadFileBytes(Dat(1)), QByteArray("page one\r\n"));
    EXPECT_EQ(qf::ReadFileBytes(Dat(2)), QByteArray("page two\r\n"));
}

TEST_F(TextNotes, OnlyEditorsGetTheStampAndSave)
{
    AddAnnoteRows(project, {{QStringLiteral("00100001"), QStringLiteral("CD000123"), 1}});
    WriteNoteFile(project, 1, QStringLiteral("Seen."));
    struct Case {
        const char* what;
        QString rights;
        bool admin, editable;
        QString text;
    };
    // Rights are read by position: the fourth character allows editing, so "110000001", with its
    // ninth set, still views only. The administrator edits with an empty rights string.
    const Case cases[] = {
        {"view only", QStringLiteral("111"), false, false, QStringLiteral("Seen.")},
        {"force only", QStringLiteral("110000001"), false, false, QStringLiteral("Seen.")},
        {"edit", QStringLiteral("1111"), false, true, QStringLiteral("Seen.\r\n05/06/2026 (CLERK):")},
        {"administrator", QString(), true, true, QStringLiteral("Seen.\r\n05/06/2026 (CLERK):")},
    };
    for (const Case& c : cases) {
        qf::CurrentRights.gRights = c.rights;
        qf::CurrentUser.gUserAdmin = c.admin;
        // Each pass must press the button itself rather than inherit it from the pass before.
        r.host.textDown = false;
        const std::optional<qf::TextNoteView> view = qf::PrepareTextAnnote(r.host, QDate(2026, 5, 6));
        ASSERT_TRUE(view) << c.what;
        EXPECT_EQ(view->editable, c.editable) << c.what;
        // The cases share one note file, and the last still expects a single stamp, so preparing a
        // note must not write the stamp to the file.
        EXPECT_EQ(view->text, c.text) << c.what;
        EXPECT_TRUE(r.host.textDown) << "the page has a number";
    }
    // The administrator's rights from the last case still hold, so the missing menu entry alone
    // causes the refusal.
    r.host.unavailable << qf::ViewEntry::Text;
    EXPECT_EQ(qf::PrepareTextAnnote(r.host, QDate(2026, 5, 6)), std::nullopt) << "only while the Text menu is enabled";
}

TEST_F(TextNotes, ButtonTwentyShowsWhetherThePageHasANote)
{
    AddAnnoteRows(project,
                  {{QStringLiteral("00100001"), QStringLiteral("CD000123"), 1},
                   {QStringLiteral("00099001"), QStringLiteral("CD000123"), 2}});
    WriteNoteFile(project, 1, QStringLiteral("note"));
    qf::WriteFileBytes(Art(2), "marks only");
    // Page 1 comes twice so that the button is seen going down, up and down again. Page 2 has a
    // row and a marks file, yet its button must be up, because only the note file counts.
    for (const auto& [page, down] : {std::pair{1, true}, std::pair{2, false}, std::pair{1, true}}) {
        CurrentDocument.gPageNum = qint16(page);
        r.trace.clear();
        qf::UpdateTextAnnoteButton(r.host);
        EXPECT_EQ(r.trace, QStringList{down ? "Tool20 down quiet" : "Tool20 up quiet"}) << page;
        // The rows were given numbers equal to their page numbers, so the number looked up can be
        // compared with the page.
        EXPECT_EQ(CurrentDocument.gAnnoteID, page);
    }
    EXPECT_FALSE(qf::FolderExists(qf::gCentralDbPath + QStringLiteral("ANNOTE5/99999"))) << "no folders made";
}

} // namespace
