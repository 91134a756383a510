// Image Information and the index paragraphs of the document shown, the overlay switch refused
// while annotating, and the text font chosen in the font dialog, through the recording stand-ins.
#include "core/settings.h"
#include "viewer/documentrecord.h"
#include "viewer/pageinfo.h"
#include "viewer/recording_viewer.h"
#include "viewer/textcommands.h"
#include "viewer/viewer_fixture.h"
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;

// Checks the image information text, the index paragraphs, the overlay switch and the font choice
// against a project with three text fields. Load puts a document and page into the global
// CurrentDocument, from which the functions under test take what they describe. A test therefore
// sets the document first, then the state of the recording viewer r and the scripted prompts, and
// only then calls and compares texts, trace lines and boxes. Record, trace and prompts last
// through a whole test, so where a later step must see only its own effects they are cleared or
// reset in between.
class PageInformation : public qftest::ViewerTest {
protected:
    // The field numbers 1, 2 and 5 leave a gap, so code that walks the fields has to pass over 3
    // and 4.
    PageInformation()
        : ViewerTest({2,
                      QStringLiteral("ARCHIVE"),
                      true,
                      {{1, {qf::ftText, QStringLiteral("TITLE")}},
                       {2, {qf::ftText, QStringLiteral("CLERK")}},
                       {5, {qf::ftText, QStringLiteral("YEAR")}}}})
    {}

    // Hides the base class's Load in order to set the page too. The page is assigned after the
    // record is loaded, so it holds whatever loading does to the record.
    void Load(qint32 id, qint16 page)
    {
        ViewerTest::Load(id);
        CurrentDocument.gPageNum = page;
    }

    // The size is read from the file on disk, so the expected text follows the fixture's files.
    // QFileInfo gives 0 for a file that does not exist.
    static QString Shown(const QString& path)
    {
        return QStringLiteral("Displayed image:\n") + path + QStringLiteral("\n\nSize:  ") +
            QString::number(QFileInfo(path).size()) + QStringLiteral(" Bytes");
    }
};

// A held file gives its path and size, and an empty one gives the path at which the page was
// expected. The page number is judged before the held file: page 0, or page 2 of a document with
// fewer pages, gives the no-page text although the control still holds the JPEG. A COLD page on
// its form gives an empty text.
TEST_F(PageInformation, TheFileShownOrWhereThePageWasExpected)
{
    const BuiltDataGroup capture = AddCaptureGroup(project, {groups});
    const BuiltDataGroup disc = AddDiscGroup(project, {groups, {}, 1, 20});
    const BuiltDataGroup external = AddExternalGroup(project, {groups, {}, 1, 30});
    const BuiltDataGroup cold = AddColdGroup(project, {groups, {}, 1, 40});
    const QString jpg = capture.folder + QStringLiteral("/img1/abcde/ABCDE001.jpg");
    const QString scan = groups + QStringLiteral("/docs/scan3.tif");
    struct Case {
        const char* what;
        qint32 id;
        qint16 page;
        QString held; // the file the image control holds; empty: none
        QString text;
    };
    const Case cases[] = {
        {"captured page shown", capture.ids[0], 1, jpg, Shown(jpg)},
        // Always the .TIF under the registered folder, though the page exists as a .JPG.
        {"captured page not shown",
         capture.ids[0],
         1,
         {},
         QStringLiteral("Unable to display image:\n") + capture.folder + QStringLiteral("/img1/abcde/Abcde001.TIF")},
        {"disc page in 100",
         disc.ids[0],
         1,
         {},
         QStringLiteral("Unable to display image:\n") + disc.folder + QStringLiteral("/100/00100001.TIF")},
        {"disc page in 99",
         disc.ids[0],
         2,
         {},
         QStringLiteral("Unable to display image:\n") + disc.folder + QStringLiteral("/99/00099001.tif")},
        {"page beyond the list", capture.ids[1], 2, jpg, QStringLiteral("No page is displayed.")},
        {"no page shown", capture.ids[0], 0, jpg, QStringLiteral("No page is displayed.")},
        {"external TIFF shown", external.ids[0], 2, scan, Shown(scan)},
        {"external file not shown",
         external.ids[2],
         1,
         {},
         QStringLiteral("Unable to display image:\n") + groups + QStringLiteral("/notes/README.TXT")},
        {"COLD page on its form", cold.ids[0], 1, QStringLiteral("/tmp/form.tif"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.id, c.page);
        // Set after Load, so the row alone decides whether the control holds a file.
        r.image.loaded = c.held;
        EXPECT_EQ(qf::ImageInformationText(r.image), c.text);
    }

    // A document with no pages has a text of its own, different from that for page 0 of a document
    // that has some.
    const BuiltDataGroup film = AddFilmReferences(project, {groups, {}, 1, 50});
    Load(film.ids[0], 0);
    EXPECT_EQ(qf::ImageInformationText(r.image), QStringLiteral("There are no pages in this document."));
    // The menu command puts the same text into a box, and that box uses up one scripted answer.
    prompts.answer(qf::ui::vbOK);
    qf::mnuPUViewImageInfo_Click(r.viewer);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"There are no pages in this document."});
    EXPECT_EQ(prompts.recorded()[0].style, qf::ui::vbInformation);

    // An empty record means no document. The prompts are not reset here, so the count stays at 1,
    // the box of the call above.
    CurrentDocument = {};
    qf::mnuPUViewImageInfo_Click(r.viewer); // no document: no box
    EXPECT_EQ(prompts.recorded().size(), 1u);
}

// Up to seven digits are written plainly. Longer numbers keep at most seven significant digits,
// rounded and without trailing zeros: 12345678 becomes 1.234568E+07 and 3000000000 becomes 3E+09.
TEST(SingleText, LengthsFromTenMillionBytesInExponentForm)
{
    const std::pair<qint64, const char*> cases[] = {
        {0, "0"}, {9999999, "9999999"}, {10000000, "1E+07"}, {12345678, "1.234568E+07"}, {3000000000LL, "3E+09"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(qf::SingleText(bytes), QLatin1String(text)) << bytes;
}

// Each paragraph is the name with a colon, the value and an empty line, with CR LF as line end.
// CLERK has no value in document 9 but keeps its paragraph, which is why three line ends follow
// its name.
TEST_F(PageInformation, IndexParagraphsOfTheFieldsInUseInFieldOrder)
{
    AddDocuments(project,
                 {{9,
                   1,
                   {{1, qf::jet::Value::text(QStringLiteral("Deed"))}, {5, qf::jet::Value::text(QStringLiteral("1987"))}},
                   QStringLiteral("AB120001"),
                   -1}});
    Load(9, 1);
    EXPECT_EQ(qf::DocumentIndexInfoText(), QStringLiteral("TITLE:\r\nDeed\r\n\r\nCLERK:\r\n\r\n\r\nYEAR:\r\n1987\r\n\r\n"));
}

TEST_F(PageInformation, TheOverlaySwitchTurnsAndShowsThePageAgainUnlessAnnotating)
{
    const BuiltDataGroup cold = AddColdGroup(project, {groups});
    Load(cold.ids[0], 2);
    constexpr qf::ViewEntry overlay = qf::ViewEntry::Overlay;

    // The switch starts off, so the first click turns it on and merges the form into page 2, and
    // the second click turns it off again.
    qf::mnuViewOverlay_Click(r.viewer);
    EXPECT_TRUE(r.host.EntryChecked(overlay));
    EXPECT_TRUE(r.trace.contains(QStringLiteral("MergeFromMemory 500000 40 60"))) << r.trace.join(u'|').toStdString();
    EXPECT_EQ(r.host.pageLine, QStringLiteral("Page 2 of 3"));
    // Cleared so that what is found below can only come from the second click.
    r.trace.clear();
    qf::mnuViewOverlay_Click(r.viewer);
    EXPECT_FALSE(r.host.EntryChecked(overlay));
    EXPECT_TRUE(r.trace.contains(QStringLiteral("ViewStuffEnable 2")));

    // Annotating: refused whichever way the switch stands.
    r.host.checked[qf::ViewEntry::AddAnnote] = true;
    // Both positions are tried because the refusal also covers turning the overlay on, though its
    // text speaks only of disabling. The empty trace shows that the page is not drawn again.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        r.host.checked[overlay] = on;
        r.trace.clear();
        prompts.reset();
        prompts.answer(qf::ui::vbOK);
        qf::mnuViewOverlay_Click(r.viewer);
        EXPECT_EQ(r.host.EntryChecked(overlay), on);
        EXPECT_TRUE(r.trace.isEmpty());
        EXPECT_EQ(prompts.messageTexts(), QStringList{"Please close the Annotation toolbar before disabling overlays."});
    }

    // Without the Text sub-menu nothing happens.
    r.host.checked[qf::ViewEntry::AddAnnote] = false;
    // The loop left the overlay on, so a click that took effect would turn it off. With the
    // annotation entry off, only the unavailable Text entry can stop the command.
    r.host.unavailable = {qf::ViewEntry::Text};
    prompts.reset();
    qf::mnuViewOverlay_Click(r.viewer);
    EXPECT_TRUE(r.host.EntryChecked(overlay));
    EXPECT_TRUE(r.trace.isEmpty());
}

// Halves go to the even number: 10.5 is stored as 10 and 11.5 as 12, where rounding halves up
// would make 10.5 into 11.
TEST_F(PageInformation, TheChosenFontIsStoredInWholePoints)
{
    struct Case {
        double chosen;
        qint32 stored;
    };
    for (const Case c : {Case{10.5, 10}, Case{11.5, 12}, Case{9, 9}}) {
        SCOPED_TRACE(c.chosen);
        prompts.reset();
        prompts.answerFont(qf::ui::FontChoice{QStringLiteral("DejaVu Sans Mono"), c.chosen, true, false});
        // The font passed in differs from the chosen one in name, bold and italic, so the checks
        // below can tell the user's choice from the font the dialog opened on.
        const std::optional<qf::ui::FontChoice> font = qf::ChooseTextViewFont({QStringLiteral("Courier New"), 10, false, true});
        ASSERT_TRUE(font);
        EXPECT_EQ(font->size, c.stored);
        EXPECT_EQ(qf::Settings.gColdFontSize, c.stored);
        EXPECT_EQ(qf::Settings.gColdFontName, QStringLiteral("DejaVu Sans Mono"));
        EXPECT_TRUE(qf::Settings.gColdFontBold);
        EXPECT_FALSE(qf::Settings.gColdFontItalic);
        ASSERT_EQ(prompts.recorded().size(), 1u);
        EXPECT_EQ(prompts.recorded()[0].title, QStringLiteral("Configure Font"));
        EXPECT_EQ(prompts.recorded()[0].text, QStringLiteral("Courier New")) << "the dialog opens on the text view's font";
    }

    // Cancelled: nothing changes and nothing is said.
    const qf::SettingsRecord before = qf::Settings;
    // The settings still hold the font of the last row above, so a cancelled dialog that stored
    // the Courier New passed in would show up.
    prompts.reset();
    prompts.answerFont(std::nullopt);
    EXPECT_FALSE(qf::ChooseTextViewFont({QStringLiteral("Courier New"), 10, false, false}));
    EXPECT_EQ(qf::Settings.gColdFontSize, before.gColdFontSize);
    EXPECT_EQ(qf::Settings.gColdFontName, before.gColdFontName);
    EXPECT_EQ(prompts.messageTexts(), QStringList{});
}

} // namespace
