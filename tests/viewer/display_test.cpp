// Showing documents of every kind through recording stand-ins of the image control and the
// window: the page kept within the document, the page line, the order of the image operations,
// the information line, the film message, the full-text switch and COLD pages with their form.
#include "fixtures/central_db_fixture.h"
#include "fixtures/datagroups.h"
#include "platform/files/cp1252.h"
#include "platform/files/programfolder.h"
#include "viewer/display.h"
#include "viewer/documentrecord.h"
#include "viewer/recording_viewer.h"
#include "viewer/viewer_fixture.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;

// Loads documents into the global CurrentDocument, displays them through the recording viewer and
// compares the page line, the text and the trace of operations. The project has three text fields,
// enough to leave a blank one between two filled ones. Open loads first, then clears the trace,
// then displays, so a trace starts with the display's own clearing steps. Documents come either
// from the group builders, which also supply files, or from AddDocument, which adds only database
// rows. Switches and queued answers must be set before Open, since the display reads them as it
// runs.
class Display : public qftest::ViewerTest {
protected:
    Display()
        : ViewerTest({2,
                      QStringLiteral("ARCHIVE"),
                      true,
                      {{1, {qf::ftText, QStringLiteral("TITLE")}},
                       {2, {qf::ftText, QStringLiteral("CLERK")}},
                       {3, {qf::ftText, QStringLiteral("YEAR")}}}})
    {}

    void Open(qint32 id, qint32 page)
    {
        Load(id);
        // A fatal assertion in a helper ends only that helper, so without this check the display
        // would go on with a record that failed to load.
        if (HasFatalFailure()) return;
        r.trace.clear();
        qf::DisplayCurrentDocument(r.viewer, page);
    }

    // A document with the given rows, table 1.
    void AddDocument(qint32 id, qint32 type, const QString& dataGroup, const std::vector<QString>& pageLists,
                     std::map<int, qf::jet::Value> values = {}, std::optional<QString> fullText = {})
    {
        AddDocuments(project, {{id, 1, std::move(values), dataGroup, type, {}, std::move(fullText)}});
        std::vector<PageRow> rows;
        for (const QString& list : pageLists) rows.push_back({id, 1, dataGroup, list});
        // With no lists given, the document has no page row at all, which is a different case from
        // a row holding a blank list.
        if (!rows.empty()) AddPages(project, rows);
    }
};

TEST_F(Display, ImagePagesAreKeptWithinTheDocumentAndShownInOrder)
{
    const BuiltDataGroup g = AddCaptureGroup(project, {groups});
    struct Case {
        qint32 asked;
        qint16 shown;
        const char* line;
    };
    // The group's first document has two pages: 0 is raised to 1 and 7 is lowered to 2.
    for (const Case c : {Case{0, 1, "Page 1 of 2"}, Case{7, 2, "Page 2 of 2"}}) {
        SCOPED_TRACE(c.asked);
        Open(g.ids[0], c.asked);
        EXPECT_EQ(CurrentDocument.gPageNum, c.shown);
        EXPECT_EQ(r.host.pageLine, QLatin1String(c.line));
        // Fatal on purpose, since the checks below index into the trace and would run past the end
        // of a shorter one.
        ASSERT_EQ(r.trace.size(), 9) << r.trace.join(u'|').toStdString();
        EXPECT_EQ(r.trace.mid(0, 4),
                  (QStringList{"ClearDocumentDisplay", "ClearImageControl", "ViewStuffEnable -2", "BeginUpdate"}));
        // Only the start and the end are compared, leaving out the folder in between. Letter case
        // is ignored in the file name.
        EXPECT_TRUE(r.trace[4].startsWith("LoadImageFile ")) << r.trace[4].toStdString();
        EXPECT_TRUE(r.trace[4].endsWith(c.shown == 1 ? "ABCDE001.jpg" : "abcde002.tif", Qt::CaseInsensitive));
        EXPECT_EQ(r.trace.mid(5), (QStringList{"RotateBy 0", "SetFitMode 2", "BringToFront", "EndUpdate"}));
    }
}

// The Display command opens the grid row's document at the page it is given (the full-text page
// list passes the page chosen), from page 1 when given none.
TEST_F(Display, TheDisplayCommandOpensTheRowsDocumentAtThePageGiven)
{
    const BuiltDataGroup g = AddCaptureGroup(project, {groups});
    r.host.gridIds.append(QString::number(g.ids[0]));
    r.host.gridRow = 1;
    for (const auto& [asked, line] : {std::pair{0, "Page 1 of 2"}, std::pair{2, "Page 2 of 2"}}) {
        SCOPED_TRACE(asked);
        // Cleared on each pass, so the id checked below must have come from the grid row and not
        // from the pass before.
        CurrentDocument = {};
        qf::btnDisplay_Click(r.viewer, asked);
        EXPECT_EQ(CurrentDocument.gDocID, g.ids[0]);
        EXPECT_EQ(r.host.pageLine, QLatin1String(line));
    }
}

TEST_F(Display, ImageDocumentWithoutPagesShowsPageZeroOfZeroWithoutLooking)
{
    AddDocument(5, -1, QStringLiteral("AB120001"), {QStringLiteral("   ")}); // a page row whose list trims to nothing
    AddDocument(6, -1, QStringLiteral("AB120001"), {});                      // no page row at all
    for (qint32 id : {5, 6}) {
        SCOPED_TRACE(id);
        Open(id, 1);
        EXPECT_EQ(r.host.pageLine, QStringLiteral("Page 0 of 0"));
        EXPECT_EQ(CurrentDocument.gPageNum, 0);
        // The display stops after clearing: no view is enabled, no update is begun and no file is
        // loaded.
        EXPECT_EQ(r.trace, (QStringList{"ClearDocumentDisplay", "ClearImageControl"}));
    }
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(Display, InformationLineJoinsTheFilledFieldsWithTwoSpaces)
{
    // The blank second field adds neither text nor separator, and the first value keeps its
    // trailing space because values are joined untrimmed.
    AddDocument(8, 0, QStringLiteral("NONE"), {},
                {{1, qf::jet::Value::text(QStringLiteral("Deed "))},
                 {2, qf::jet::Value::text(QString())},
                 {3, qf::jet::Value::text(QStringLiteral("1987"))}});
    Open(8, 1);
    EXPECT_EQ(r.host.infoLine, QStringLiteral("Deed   1987")); // "Deed " and its two spaces
}

TEST_F(Display, FilmReferenceNamesRollAndFrame)
{
    AddFilmReferences(project, {});
    struct Case {
        qint32 id;
        const char* tail;
    };
    // The second reference carries a roll but no frame, and the message then says UNKNOWN instead
    // of leaving the frame out.
    for (const Case c :
         {Case{1, "\ncan be located on Roll:12, Frame:345"}, Case{2, "\ncan be located on Roll:AB7, Frame:UNKNOWN"}}) {
        SCOPED_TRACE(c.id);
        // Drops the message of the case before, so the count of one below belongs to this case
        // alone.
        prompts.reset();
        prompts.answer(qf::ui::vbOK);
        Open(c.id, 0);
        EXPECT_EQ(r.host.pageLine, QStringLiteral("Page 0 of 0"));
        EXPECT_EQ(r.trace.last(), QStringLiteral("ViewStuffEnable 3"));
        ASSERT_EQ(prompts.recorded().size(), 1u);
        const QString text = prompts.recorded()[0].text;
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("You have requested information located on film.  The requested information for:\nTITLE: FILM ")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QLatin1String(c.tail))) << text.toStdString();
        EXPECT_EQ(prompts.recorded()[0].style, qf::ui::vbInformation);
    }
}

TEST_F(Display, FullTextSwitchShowsTheStoredTextOrTheImage)
{
    const BuiltDataGroup g = AddCaptureGroup(project, {groups});
    // The index file of project 2, the id given to the fixture. The rows are changed directly so
    // that the three states of the stored text can be set up: text, empty text and NULL.
    qf::jet::Database db = qf::jet::Database::open(qf::FileInFolder(qf::gCentralDbPath, QStringLiteral("INDX2.MDB")));
    db.execute(QStringLiteral("UPDATE INDEX1 SET FULLTEXT = '") + FullTextMemo({QString(), QStringLiteral("page two")}) +
                   QStringLiteral("' WHERE INDEXID = ") + QString::number(g.ids[0]),
               true);
    db.execute(QStringLiteral("UPDATE INDEX1 SET FULLTEXT = NULL WHERE INDEXID = ") + QString::number(g.ids[1]), true);
    // For an image document this switch asks for the stored full text, where for a COLD page it
    // asks for the form.
    r.host.checked[qf::ViewEntry::Overlay] = true;

    Open(g.ids[0], 2);
    EXPECT_EQ(r.host.text, QStringLiteral("page two"));
    EXPECT_TRUE(r.trace.contains("ViewStuffEnable 2"));
    Open(g.ids[0], 1); // stored empty: the image
    EXPECT_TRUE(r.trace.contains("ViewStuffEnable -2"));
    EXPECT_TRUE(r.host.text.isEmpty());
    // NULL differs from a page stored empty: here a notice takes the place of the text, while the
    // empty page above falls back to its image.
    Open(g.ids[1], 1); // nothing stored
    EXPECT_EQ(r.host.text, QStringLiteral("No Full Text Data is available for this page."));
}

TEST_F(Display, ColdPageAsTextRemovesTheWorkingFile)
{
    const BuiltDataGroup g = AddColdGroup(project, {groups});
    Open(g.ids[0], 2);
    EXPECT_EQ(r.host.pageLine, QStringLiteral("Page 2 of 3"));
    // The shown text is turned back into code page bytes, because the fixture gives the report
    // page as bytes.
    EXPECT_TRUE(qf::ToCp1252(r.host.text).startsWith(ColdReportPage(1, 2))) << r.host.text.toStdString();
    EXPECT_FALSE(QFile::exists(qf::ProgramFile(QStringLiteral("COLDPAGE.TXT"))));
}

TEST_F(Display, ColdPageOnItsFormKeepsTheWorkingFile)
{
    const BuiltDataGroup g = AddColdGroup(project, {groups});
    r.host.checked[qf::ViewEntry::Overlay] = true;
    Open(g.ids[0], 1);
    const QString pageFile = qf::ProgramFile(QStringLiteral("COLDPAGE.TXT"));
    EXPECT_TRUE(QFile::exists(pageFile));
    // The operations are counted from this entry on, so the checks don't depend on how many steps
    // come before it.
    const qsizetype at = r.trace.indexOf(QStringLiteral("ViewStuffEnable -2"));
    ASSERT_GE(at, 0) << r.trace.join(u'|').toStdString();
    const QStringList rest = r.trace.mid(at + 1);
    // Entries 0 to 6 are read below and EndUpdate follows them, which makes eight the least that
    // can pass.
    ASSERT_GE(rest.size(), 8) << rest.join(u'|').toStdString();
    EXPECT_EQ(rest.mid(0, 2), (QStringList{"BeginUpdate", "SetPageNumber 1"}));
    EXPECT_TRUE(rest[2].startsWith("ImportText ")) << rest[2].toStdString();
    // The page text is rendered and kept in memory before the form is loaded, then merged onto the
    // form. The size saved here, 500000, is the one the merge is given.
    EXPECT_EQ(rest[3], QStringLiteral("SaveToMemory 500000"));
    EXPECT_EQ(rest[4], QStringLiteral("LoadOptionsOn"));
    EXPECT_TRUE(rest[5].startsWith("LoadImageFile ") && rest[5].endsWith(".TIF", Qt::CaseInsensitive)) << rest[5].toStdString();
    EXPECT_TRUE(rest[6].startsWith("MergeFromMemory 500000 ")) << rest[6].toStdString();
    EXPECT_EQ(r.trace.last(), QStringLiteral("EndUpdate"));
}

TEST_F(Display, ColdPageWithoutItsFormImageIsShownAsText)
{
    const BuiltDataGroup g = AddColdGroup(project, {groups});
    // entryList returns a finished list, so removing files inside the loop doesn't disturb it.
    // Only the images go; the form's settings file stays, so it is the missing image that decides.
    for (const QString& name : QDir(g.folder + QStringLiteral("/Overlays")).entryList(QDir::Files))
        if (name.endsWith(QLatin1String(".TIF"), Qt::CaseInsensitive))
            QFile::remove(g.folder + QStringLiteral("/Overlays/") + name);
    r.host.checked[qf::ViewEntry::Overlay] = true;
    Open(g.ids[1], 1);
    EXPECT_EQ(r.host.pageLine, QStringLiteral("Page 1 of 2"));
    // View 2 is the text view, chosen although the form was asked for.
    EXPECT_TRUE(r.trace.contains("ViewStuffEnable 2"));
    EXPECT_TRUE(qf::ToCp1252(r.host.text).startsWith(ColdReportPage(2, 1)));
}

TEST_F(Display, ColdPageListWithoutBarShowsPageZeroOfZero)
{
    // A COLD page list holds the page count, a bar and the report's number, as in 3|00000001.
    // Without the bar no count can be read, and the document has 0 pages.
    AddDocument(9, 10001, QStringLiteral("COLD0001-10001"), {QStringLiteral("00000001")});
    Open(9, 1);
    EXPECT_EQ(r.host.pageLine, QStringLiteral("Page 0 of 0"));
    // The first two entries, the clearing steps, are skipped. Unlike an image document without
    // pages, this one still switches to the text view.
    EXPECT_EQ(r.trace.mid(2), (QStringList{"ViewStuffEnable 2", "ShowText"}));
}

TEST_F(Display, NoDocumentIsRefusedByNumber)
{
    prompts.answer(qf::ui::vbOK);
    // Set directly and not through Open, because loading an id below 1 clears the record and the
    // number would be lost from the message.
    CurrentDocument.gDocID = -4;
    qf::DisplayCurrentDocument(r.viewer);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Invalid document ID -4."});
}

} // namespace

namespace {

TEST(ExternalKind, ImageTypesByTheirFirstThreeLetters)
{
    struct Case {
        const char* list;
        bool image;
    };
    // The extension is trimmed and cut to three letters before it is compared, letter case aside:
    // TIFF counts as TIF, Jpeg as JPE, and the blanks around png don't matter. A name without a
    // dot is no image.
    const Case cases[] = {{"Docs\\Scan3.tif", true}, {"a.TIFF", true}, {"b.Jpeg", true},          {"c.DOC", false},
                          {"d.GIF", false},          {"e.x", false},   {"Notes\\License", false}, {"f. png ", true}};
    for (const Case& c : cases) EXPECT_EQ(qf::IsExternalImageFile(QLatin1String(c.list)), c.image) << c.list;
}

} // namespace
