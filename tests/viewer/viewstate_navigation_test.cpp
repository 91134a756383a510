// Turning, fitting and zooming through the recording image control, and the page and document
// moves: stopping or wrapping at the ends, Find Page's answers, the result list's ends.
#include "fixtures/central_db_fixture.h"
#include "viewer/display.h"
#include "viewer/navigation.h"
#include "viewer/recording_viewer.h"
#include "viewer/viewstate.h"
#include <gtest/gtest.h>

namespace {

using qf::CurrentDocument;

// Checks the view and navigation procedures by setting state, making one call, and comparing the
// recorded trace, the viewer's state and the prompts that appeared. The first fixture needs only
// the recording viewer, since its tests work on the image region, rotation and check marks. The
// second also prepares the global session and current document, and resets them before and after
// each test. Its page moves end in a prompt for a data group that cannot be found, so a test must
// queue an answer for each display it causes.
class ViewStateOps : public ::testing::Test {
protected:
    qftest::RecordingViewer r;
    qftest::PromptScript prompts;
};

TEST_F(ViewStateOps, AbsoluteTurnsGoOneWayRoundAndFitAgain)
{
    struct Case {
        qint16 from;
        int to;
        const char* turn;
    };
    // The turn is the target less the current rotation, brought into 0 to 359: 0 - 270 = -270
    // becomes 90, and 0 - 90 becomes 270. A turn to the present angle still sends RotateBy 0 and
    // fits again.
    for (const Case c : {Case{270, 0, "RotateBy 90"}, Case{90, 0, "RotateBy 270"}, Case{180, 180, "RotateBy 0"}}) {
        SCOPED_TRACE(c.from);
        r.trace.clear();
        r.viewer.state.gRotation = c.from;
        r.viewer.state.gScaleMode = 2;
        qf::mnuViewRotateVal_Click(r.viewer, c.to);
        EXPECT_EQ(r.viewer.state.gRotation, c.to);
        EXPECT_EQ(r.trace, (QStringList{"BeginUpdate", c.turn, "SetFitMode 2", "EndUpdate"}));
    }
}

TEST_F(ViewStateOps, FiveQuarterTurnsEndAtNinety)
{
    // Five turns of 90 make 450, which wraps to 90.
    for (int i = 0; i < 5; ++i) qf::RotateImage(r.viewer);
    EXPECT_EQ(r.viewer.state.gRotation, 90);
}

TEST_F(ViewStateOps, TurningWhileZoomedFitsByTheDefaultModeWithoutCheckMarks)
{
    // Settings is global and this fixture does not set it up, so a test that depends on the
    // default scaling sets it itself.
    qf::Settings.gDefScaling = 1;
    qf::imgMain_ZoomRect(r.viewer, 10, 20, 110, 220);
    r.trace.clear();
    qf::RotateImage(r.viewer);
    EXPECT_EQ(r.viewer.state.gScaleMode, 1);
    // Portrait page fitted to width: moved to its top-left corner.
    EXPECT_EQ(
        r.trace,
        (QStringList{"BeginUpdate", "RotateBy 90", "SetFitMode 1", "Left 0", "Top 0", "Right 100", "Bottom 200", "EndUpdate"}));
    // The scale mode changes to 1 here, yet neither menu entry gets a check mark, unlike after
    // ResetImage or SetScaleMode.
    EXPECT_FALSE(r.host.EntryChecked(qf::ViewEntry::ScaleWidth));
    EXPECT_FALSE(r.host.EntryChecked(qf::ViewEntry::ScaleHeight));
}

TEST_F(ViewStateOps, ResetWithDefaultWidthChecksWidthOnly)
{
    qf::Settings.gDefScaling = 1;
    // Checked beforehand so that the last expectation shows the mark being taken away, not merely
    // never set.
    r.host.checked[qf::ViewEntry::ScaleHeight] = true;
    r.viewer.state.gRotation = 180;
    qf::ResetImage(r.viewer);
    EXPECT_EQ(r.viewer.state.gRotation, 0);
    // From 180 back to 0 takes 360 - 180 = 180 degrees.
    EXPECT_TRUE(r.trace.contains("RotateBy 180"));
    EXPECT_TRUE(r.host.EntryChecked(qf::ViewEntry::ScaleWidth));
    EXPECT_FALSE(r.host.EntryChecked(qf::ViewEntry::ScaleHeight));
}

TEST_F(ViewStateOps, ZoomRectangleHoldsForTheNextPageUntilAFitIsChosen)
{
    qf::imgMain_ZoomRect(r.viewer, 10, 20, 110, 220);
    r.trace.clear();
    qf::FinishImagePage(r.viewer);
    // The stored rectangle is applied in place of a fit, so no SetFitMode appears. The trace has
    // EndUpdate without BeginUpdate: FinishImagePage closes an update that it does not open.
    EXPECT_EQ(r.trace, (QStringList{"RotateBy 0", "Left 10", "Right 110", "Top 20", "Bottom 220", "BringToFront", "EndUpdate"}));
    qf::SetScaleMode(r.viewer, 2);
    // Choosing a fit zeroes the rectangle, so later pages are fitted again.
    EXPECT_EQ(r.viewer.state.gZoomRect, (std::array<qint32, 4>{}));
    EXPECT_TRUE(r.host.EntryChecked(qf::ViewEntry::ScaleHeight));
}

TEST_F(ViewStateOps, LandscapePageFittedToWidthKeepsTheRegion)
{
    // At 300 by 200 the page is wider than high, and the fit to width is not followed by the four
    // edge moves that the 100 by 200 page gets.
    r.image.width = 300;
    qf::SetScaleMode(r.viewer, 1);
    EXPECT_EQ(r.trace, (QStringList{"BeginUpdate", "SetFitMode 1", "EndUpdate"}));
}

class Navigation : public ::testing::Test {
protected:
    qftest::TempHome home;
    qftest::RecordingViewer r;
    qftest::PromptScript prompts;
    int editingEnded = 0;

    void SetUp() override
    {
        qf::ResetSessionState();
        // The hook only counts its calls. It captures the fixture, which owns the viewer holding
        // the hook.
        r.viewer.hooks.endAnnotationEditing = [this] { ++editingEnded; };
        // Pages whose files are never reached: the display asks for the missing data group (the
        // user cancels) after the page line.
        qf::Settings.gRetDrive = home.file(QStringLiteral("nodrive/"));
        CurrentDocument.gDocID = 3;
        CurrentDocument.gDocDataGroup = QStringLiteral("GONE0001");
        CurrentDocument.gDocType = 1; // no kind: moves without bound
    }
    // CurrentDocument outlives the fixture, so it is reset here to keep one test's document out of
    // the next.
    void TearDown() override { qf::ResetSessionState(); }
    // The page list is one string with eight characters to a page, so Images(5) makes 40
    // characters and the document counts five pages.
    void Images(int pages)
    {
        CurrentDocument.gDocType = -1;
        CurrentDocument.gDocPages = {QString(pages * 8, u'A')};
    }
};

TEST_F(Navigation, EndsStopWithAMessageOrWrap)
{
    Images(5);
    struct Case {
        bool stop;
        int from;
        int index;
        int to;
        const char* message;
    };
    // Index 1 moves back and index 3 moves on. With stop set, the page stays and a message
    // appears; without it, page 1 goes to 5 and page 5 to 1.
    const Case cases[] = {
        {true, 1, 1, 1, "This is the first page in the document."},
        {true, 5, 3, 5, "This is the last page in the document."},
        {false, 1, 1, 5, nullptr},
        {false, 5, 3, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 10 + c.index);
        qf::Settings.gStopFirstLast = c.stop;
        CurrentDocument.gPageNum = qint16(c.from);
        prompts.reset();
        // Queued ahead of the Cancel below because the message comes before the page is shown
        // again, which happens even when the move was stopped.
        if (c.message) prompts.answer(qf::ui::vbOK);
        // The page is shown again: the locator asks for the missing data group.
        prompts.answer(qf::ui::vbCancel);
        qf::mnuViewPageVal_Click(r.viewer, c.index);
        EXPECT_EQ(CurrentDocument.gPageNum, c.to);
        if (c.message) {
            EXPECT_EQ(prompts.messageTexts().value(0), QLatin1String(c.message));
        }
    }
}

TEST_F(Navigation, FindPageTakesTheLeadingNumber)
{
    Images(6);
    struct Case {
        const char* answer;
        int page;
        bool invalid;
        bool shows;
    };
    // Answers without a leading number, and 0, end quietly. 7 is past the six pages and brings the
    // message. " 2.5" gives 2 and shows the page again although it is already current, and "4x"
    // gives 4.
    const Case cases[] = {{"abc", 2, false, false}, {"0", 2, false, false},   {"", 2, false, false},
                          {"7", 2, true, false},    {" 2.5", 2, false, true}, {"4x", 4, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        CurrentDocument.gPageNum = 2;
        prompts.reset();
        prompts.answerInput(QString::fromLatin1(c.answer));
        if (c.invalid) prompts.answer(qf::ui::vbOK);
        // Only an accepted number leads to a display, so only then is an answer for the missing
        // data group queued.
        if (c.shows) prompts.answer(qf::ui::vbCancel);
        qf::FindPage(r.viewer);
        EXPECT_EQ(CurrentDocument.gPageNum, c.page);
        EXPECT_EQ(prompts.recorded()[0].text, QStringLiteral("Please enter the page number to find (1...6)."));
        EXPECT_EQ(prompts.recorded()[0].title, QStringLiteral("Find Page"));
        if (c.invalid) {
            EXPECT_EQ(prompts.messageTexts().value(0), QStringLiteral("Invalid Page Number."));
        }
    }
}

TEST_F(Navigation, DocumentMovesStopAtTheListsEnds)
{
    r.host.gridIds = {"INDEXID", "11", "12"};
    // Row 0 holds the headings, so the documents are rows 1 and 2 and this is the last one. For
    // documents index 2 moves on, where page moves use 3.
    r.host.gridRow = 2;
    prompts.answer(qf::ui::vbOK);
    qf::mnuViewDocVal_Click(r.viewer, 2);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"This is the last document in the Search Results List."});
    EXPECT_EQ(r.host.gridRow, 2);
    r.host.gridRow = 1;
    prompts.reset();
    prompts.answer(qf::ui::vbOK);
    qf::mnuViewDocVal_Click(r.viewer, 1);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"This is the first document in the Search Results List."});
}

TEST_F(Navigation, MovesEndAnnotationEditingFirstAndKeepToTheirMenu)
{
    Images(2);
    CurrentDocument.gPageNum = 1;
    r.host.checked[qf::ViewEntry::AddAnnote] = true;
    prompts.answer(qf::ui::vbCancel);
    qf::mnuViewPageVal_Click(r.viewer, 3);
    EXPECT_EQ(editingEnded, 1);
    EXPECT_EQ(CurrentDocument.gPageNum, 2);
    r.host.unavailable << qf::ViewEntry::PageMoves;
    // With the entry unavailable the call returns before doing anything: the page stays at 2 and
    // the hook is not called a second time.
    qf::mnuViewPageVal_Click(r.viewer, 0);
    EXPECT_EQ(CurrentDocument.gPageNum, 2);
    EXPECT_EQ(editingEnded, 1);
}

} // namespace
