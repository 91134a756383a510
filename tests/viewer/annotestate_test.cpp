// Annotation editing and display through the viewer's stand-ins and a real page display: the
// rights combinations, starting and ending editing, tool 16 held down, the palette's colours and
// defaults, the highlighter's single mark, the deletions, and moves that end editing.
#include "core/ini.h"
#include "fixtures/annotations.h"
#include "fixtures/datagroups.h"
#include "platform/files/fileio.h"
#include "viewer/annotestate.h"
#include "viewer/display.h"
#include "viewer/navigation.h"
#include "viewer/recording_annotations.h"
#include "viewer/viewer_fixture.h"
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;
using qftest::RecordingAnnotations;

// Joins the annotation state to the viewer as the window does. The recording annotations write to
// the same trace as the host, so tests can check the order of steps across both.
class AnnotationEditing : public qftest::ViewerTest {
protected:
    AnnotationEditing()
        : ViewerTest({4, QStringLiteral("PERMITS"), false, {{1, {qf::ftText, QStringLiteral("TITLE")}}}})
    {}
    RecordingAnnotations art{r.trace};
    // Must stay declared after art: members are built in order of declaration, and the state is
    // handed a reference to art.
    qf::AnnoteState state{r.viewer, art};
    BuiltDataGroup group;

    void SetUp() override
    {
        ViewerTest::SetUp();
        // The group has to exist before the rows, since its name is part of what ties a row to a
        // page.
        group = AddCaptureGroup(project, {groups});
        // Both pages of the first document have stored marks.
        AddAnnoteRows(project, {{QStringLiteral("ABCDE001"), group.name, 1}, {QStringLiteral("ABCDE002"), group.name, 2}});
        qf::WriteFileBytes(AnnoteFileOf(project, 1, "ART"), RecordingAnnotations::FileOf(1, {"STORED1"}));
        qf::WriteFileBytes(AnnoteFileOf(project, 2, "ART"), RecordingAnnotations::FileOf(1, {"STORED2"}));
        // The window: tool 16 runs ToggleShowAnnotes as its toolbar handling does.
        r.host.onShowAnnotations = [this] { state.ToggleShowAnnotes(); };
        // These hooks are how display and navigation reach the annotation state. Without them,
        // opening a page would load no marks, and moving away would leave editing on with the
        // drawn marks unsaved.
        qf::ViewerHooks& hooks = r.viewer.hooks;
        hooks.loadMarks = [this] { state.LoadPageMarks(); };
        hooks.pageCleared = [this] { state.PageCleared(); };
        hooks.endAnnotationEditing = [this] { state.EndAnnotationEditing(); };
    }

    // What ShowPnlImage gives the items by the rights.
    void GrantRights(const QString& rights, bool admin = false)
    {
        qf::CurrentRights.gRights = rights;
        qf::CurrentUser.gUserAdmin = admin;
        const qf::AnnoteRights a = qf::AnnoteRightsFor(rights, admin);
        r.host.unavailable.clear();
        if (!a.show) {
            r.host.unavailable << qf::ViewEntry::ShowAnnote << qf::ViewEntry::ShowTextAnnote;
            r.host.checked[qf::ViewEntry::ShowAnnote] = false;
            r.host.annotationsDown = false;
        }
        // The menu check and tool 16 are set together; tests expect the two to agree.
        if (a.force) r.host.checked[qf::ViewEntry::ShowAnnote] = r.host.annotationsDown = true;
        if (!a.edit) r.host.unavailable << qf::ViewEntry::AddAnnote;
    }

    // Displaying the page also runs the loadMarks hook, so rights and the state of tool 16 must be
    // set before this call.
    void Open(qint16 page)
    {
        Load(group.ids[0]);
        qf::DisplayCurrentDocument(r.viewer, page);
    }
    bool Editing() { return r.host.EntryChecked(qf::ViewEntry::AddAnnote); }
    // Reads the file itself, so it shows what was saved and not what the recorder holds in memory.
    QStringList StoredOn(qint32 number) { return RecordingAnnotations::NamesIn(AnnoteFileOf(project, number, "ART")); }
};

TEST_F(AnnotationEditing, RightsCombinations)
{
    struct Case {
        const char* what;
        QString rights;
        bool admin;
        bool edits, marksShown, heldDownWhileEditing, heldDownOtherwise; // marksShown: after Add/Edit
    };
    // Rights count by position: third is view, fourth edit, ninth force. Force keeps tool 16 down
    // at all times, view with edit only while editing, and edit alone never, so that user draws
    // without seeing the stored marks.
    const Case cases[] = {
        {"no right", QStringLiteral("1"), false, false, false, false, false},
        {"view (3)", QStringLiteral("111"), false, false, false, false, false},
        {"edit (4) alone", QStringLiteral("1101"), false, true, false, false, false},
        {"force (9)", QStringLiteral("110000001"), false, false, true, false, true},
        {"view and edit (3, 4)", QStringLiteral("1111"), false, true, true, true, false},
        {"edit and force (4, 9)", QStringLiteral("110100001"), false, true, true, true, true},
        {"administrator", QString(), true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The host lives through the whole loop, so checks and the button from the case before
        // must be wiped before the new rights are granted.
        r.host.checked.clear();
        r.host.annotationsDown = false;
        GrantRights(c.rights, c.admin);
        Open(1);
        // Pressing tool 16 up outside editing.
        r.host.SetShowAnnotationsDown(true);
        r.host.SetShowAnnotationsDown(false);
        EXPECT_EQ(r.host.annotationsDown, c.heldDownOtherwise);

        // Without the edit right this click starts nothing, so the force-only case shows its
        // stored mark and still has no palette.
        state.mnuViewAddAnnote_Click();
        EXPECT_EQ(Editing(), c.edits);
        EXPECT_EQ(art.toolbarShown, c.edits);
        EXPECT_EQ(art.Names(), c.marksShown ? QStringList{"STORED1"} : QStringList());
        if (c.edits) {
            // The same release during editing: it is refused if the user may see the marks, since
            // hiding them would take away what is being edited.
            r.host.SetShowAnnotationsDown(false);
            EXPECT_EQ(r.host.annotationsDown, c.heldDownWhileEditing);
            EXPECT_EQ(r.host.EntryChecked(qf::ViewEntry::ShowAnnote), c.heldDownWhileEditing);
            state.EndAnnotationEditing();
            EXPECT_FALSE(Editing());
            EXPECT_FALSE(art.toolbarShown);
            EXPECT_EQ(art.editMode, qf::annotation::ViewMarks);
        }
        // This holds for edit alone too, where the stored mark was never on the page: saving must
        // not take a hidden mark for a deleted one.
        EXPECT_EQ(StoredOn(1), QStringList{"STORED1"}) << "starting and ending editing keeps the stored marks";
    }
}

TEST_F(AnnotationEditing, ShowingTheDocumentViewGivesTheItemsTheirRights)
{
    using E = qf::ViewEntry;
    struct Case {
        const char* what;
        QString rights;
        bool admin;
        bool downBefore; // Show Annotations as the user left it: checked, tool 16 down
        bool shows, edits, downAfter;
    };
    // Force overrides the earlier state and puts the button down, lack of the view right puts it
    // up, and view alone leaves it as the user had it. An administrator is not forced by being
    // one, only by the ninth character.
    const Case cases[] = {
        {"no right: unchecked and up", QStringLiteral("1"), false, true, false, false, false},
        {"view (3): left as it was, down", QStringLiteral("111"), false, true, true, false, true},
        {"view (3): left as it was, up", QStringLiteral("111"), false, false, true, false, false},
        {"edit (4) alone", QStringLiteral("1101"), false, true, false, true, false},
        {"force (9): checked and down", QStringLiteral("110000001"), false, false, true, false, true},
        {"administrator", QString(), true, false, true, true, false},
        {"an administrator is forced too", QStringLiteral("000000001"), true, false, true, true, true},
    };
    int toolRuns = 0;
    // Replaces the toggle from SetUp with a counter, so a press made by ApplyRights would be
    // counted instead of loading marks.
    r.host.onShowAnnotations = [&] { ++toolRuns; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window has just enabled every item of the document view.
        r.host.unavailable.clear();
        r.host.checked[E::ShowAnnote] = c.downBefore;
        r.host.annotationsDown = c.downBefore;
        toolRuns = 0;
        state.ApplyRights(c.rights, c.admin);
        EXPECT_EQ(r.host.EntryAvailable(E::ShowAnnote), c.shows);
        EXPECT_EQ(r.host.EntryAvailable(E::ShowTextAnnote), c.shows);
        EXPECT_EQ(r.host.EntryAvailable(E::AddAnnote), c.edits);
        EXPECT_EQ(r.host.EntryChecked(E::ShowAnnote), c.downAfter);
        EXPECT_EQ(r.host.annotationsDown, c.downAfter);
        EXPECT_EQ(toolRuns, 0) << "the program's own change of tool 16 runs nothing";
        EXPECT_TRUE(r.host.ProcAnotBtnOn());
    }
}

TEST_F(AnnotationEditing, StartingShowsHiddenMarksFirstAndTurnsThePageUpright)
{
    GrantRights(QStringLiteral("1111"));
    // Turned before opening: from 90 degrees, a further 270 completes the circle and brings the
    // page back to 0.
    r.viewer.state.gRotation = 90;
    Open(1);
    ASSERT_TRUE(art.marks.empty()) << "tool 16 up: no marks";
    r.trace.clear();
    state.mnuViewAddAnnote_Click();
    // Gives -1 for an entry that is not in the trace. That would pass as "earlier" in the
    // comparisons below, so the first entry is asserted to be present before they run.
    const auto at = [&](const char* entry) { return r.trace.indexOf(QString::fromLatin1(entry)); };
    ASSERT_GE(at("RotateBy 270"), 0) << r.trace.join('|').toStdString();
    EXPECT_EQ(r.viewer.state.gRotation, 0);
    // The order matters: the page is upright first, then tool 16 goes down, which loads the stored
    // marks, and only then does edit mode begin, so that those marks can be edited too.
    EXPECT_LT(at("RotateBy 270"), at("Tool16 down"));
    EXPECT_LT(at("Tool16 down"), at("Art LoadMarks 1"));
    EXPECT_LT(at("Art LoadMarks 1"), at("Art EditMode 0"));
    // Blue is the high byte of these colour values, so 0xFF0000 is blue and not red.
    EXPECT_EQ(r.host.pageColour, 0xFF0000u) << "lblPage blue while marks are shown";
    // Each of the seven other tools is pressed and released in turn, and tool 0 is then pressed
    // last, so editing starts with tool 0 chosen.
    EXPECT_EQ(r.trace.mid(at("Art EditMode 0")),
              (QStringList{"Art EditMode 0", "Art ShowToolbar 900", "Art ToolButton 5 down", "Art ToolButton 5 up",
                           "Art ToolButton 3 down", "Art ToolButton 3 up", "Art ToolButton 514 down", "Art ToolButton 514 up",
                           "Art ToolButton 4 down", "Art ToolButton 4 up", "Art ToolButton 10 down", "Art ToolButton 10 up",
                           "Art ToolButton 508 down", "Art ToolButton 508 up", "Art ToolButton 513 down", "Art ToolButton 513 up",
                           "Art ToolButton 0 up", "Art ToolButton 0 down", "Art CurrentTool 0"}));

    art.Add(QStringLiteral("NEW"));
    // The page can be turned while it is being edited; ending has to bring it upright again, just
    // as starting does.
    r.viewer.state.gRotation = 180;
    r.trace.clear();
    state.mnuViewAddAnnote_Click();
    EXPECT_EQ(r.viewer.state.gRotation, 0);
    // Edit mode ends before the marks are saved. The save may replace the whole file because the
    // stored mark was loaded at the start, so the file ends with STORED1 and NEW.
    EXPECT_EQ(r.trace.mid(r.trace.indexOf("Art EditMode 2")),
              (QStringList{"Art EditMode 2", "Art HideToolbar", "Art SaveMarks 1 replace"}));
    EXPECT_EQ(StoredOn(1), (QStringList{"STORED1", "NEW"}));

    // Hiding the marks again: the page without them, lblPage black.
    r.host.SetShowAnnotationsDown(false);
    EXPECT_TRUE(art.marks.empty());
    EXPECT_EQ(r.host.pageColour, 0u);
}

// A user who may edit but not view: the number and marks of the page being edited are its own,
// never those of the page whose marks were looked up before.
TEST_F(AnnotationEditing, EditingWithoutTheViewRightKeepsEveryPagesMarks)
{
    GrantRights(QStringLiteral("1101"));
    // The raw bytes are kept so that any rewrite of page 1's file that alters it shows up, even
    // one that leaves the mark names alone.
    const QByteArray page1 = qf::ReadFileBytes(AnnoteFileOf(project, 1, "ART"));
    Open(1);
    // Simulates a number left behind: if editing on page 2 trusted it, the new mark would go into
    // page 1's file.
    CurrentDocument.gAnnoteID = 1; // looked up on page 1 earlier
    qf::mnuViewPageVal_Click(r.viewer, 3);
    ASSERT_EQ(CurrentDocument.gPageNum, 2);
    state.mnuViewAddAnnote_Click();
    ASSERT_TRUE(Editing());
    EXPECT_FALSE(r.host.annotationsDown) << "the stored marks stay hidden";
    // Only DRAWN is added on screen, since STORED2 is hidden. Saving must join the two; writing
    // just the visible marks would lose STORED2.
    art.Add(QStringLiteral("DRAWN"));
    state.mnuViewAddAnnote_Click();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(qf::ReadFileBytes(AnnoteFileOf(project, 1, "ART")), page1);
    EXPECT_EQ(StoredOn(2), (QStringList{"STORED2", "DRAWN"}));
    EXPECT_EQ(CurrentDocument.gAnnoteID, 2);
    // Page 2's own row was found and reused, so no third row appears.
    EXPECT_EQ(AnnoteRows(project).size(), 2);
}

TEST_F(AnnotationEditing, MovingToAnotherPageStoresTheMarksOfThePageLeft)
{
    GrantRights(QStringLiteral("1111"));
    // Tool 16 is down before the page opens, so the marks are already on show when editing begins.
    r.host.annotationsDown = true;
    Open(1);
    state.mnuViewAddAnnote_Click();
    art.Add(QStringLiteral("MORE"));
    // The move itself ends editing through the hook. The marks must be saved while page 1 is still
    // current, or MORE would end up under page 2's number.
    qf::mnuViewPageVal_Click(r.viewer, 3);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(StoredOn(1), (QStringList{"STORED1", "MORE"}));
    EXPECT_EQ(CurrentDocument.gPageNum, 2);
    EXPECT_EQ(art.Names(), QStringList{"STORED2"}) << "the next page shows its own marks only";
}

TEST_F(AnnotationEditing, ToolsSetTheirColoursAndStoredDefaults)
{
    struct Case {
        int tool;
        quint32 back, fore;
    };
    for (const Case c : {Case{0, 0, 65535}, Case{3, 255, 255}, Case{4, 255, 255}, Case{5, 255, 255}, Case{10, 0, 65535},
                         Case{508, 0, 0}, Case{513, 255, 255}, Case{514, 0, 65535}}) {
        // The second argument is the palette's action: 0 chooses a tool, 2 closes the palette, and
        // 1 is ignored.
        state.Art_ToolbarClick(c.tool, 0);
        EXPECT_EQ(art.tool, c.tool);
        EXPECT_EQ(art.newMarks.backColor, c.back) << c.tool;
        EXPECT_EQ(art.newMarks.foreColor, c.fore) << c.tool;
    }
    // With defaults stored for the tool they take the fixed colours' place.
    qf::WriteIni("ANNOTDEF4", "FORECOLOR", "16711680");
    state.Art_ToolbarClick(4, 0);
    EXPECT_EQ(art.newMarks.foreColor, 16711680u);
    // Tool 4's fixed back colour is 255, so 65535 shows that one stored value is enough to drop
    // the fixed pair: the missing one takes a general fallback.
    EXPECT_EQ(art.newMarks.backColor, 65535u) << "a value not stored falls back";
    // Nothing is stored under ANNOTDEF3, so tool 3 must not pick up what was stored for tool 4.
    state.Art_ToolbarClick(3, 0);
    EXPECT_EQ(art.newMarks.foreColor, 255u) << "another tool keeps its fixed colours";
}

TEST_F(AnnotationEditing, TheHighlighterDrawsOneMarkAtATime)
{
    state.Art_MarkAdded(4);
    EXPECT_TRUE(r.trace.isEmpty()) << "other tools stay chosen";
    // After one highlight the palette goes back to tool 0. The trace must end with tool 0 down and
    // current, so a second highlight needs the tool chosen again.
    state.Art_MarkAdded(513);
    EXPECT_EQ(r.trace,
              (QStringList{"Art ToolButton 513 down", "Art ToolButton 0 up", "Art ToolButton 513 up", "Art ToolButton 0 down",
                           "Art CurrentTool 0"}));
}

TEST_F(AnnotationEditing, ClosingThePaletteEndsEditing)
{
    GrantRights(QStringLiteral("1111"));
    Open(1);
    state.mnuViewAddAnnote_Click();
    ASSERT_TRUE(Editing());
    state.Art_ToolbarClick(0, 1);
    EXPECT_TRUE(Editing()) << "other actions do nothing";
    state.Art_ToolbarClick(0, 2);
    EXPECT_FALSE(Editing());
}

TEST_F(AnnotationEditing, DeletionsAskFirst)
{
    // Odd numbers are added as selected: M1, M3 and M5, three of the five.
    for (int i = 1; i <= 5; ++i) art.Add(QStringLiteral("M%1").arg(i), 4, i % 2 == 1);
    // Answers are queued and used up in order, so both questions that follow get No.
    prompts.answer(qf::ui::vbNo).answer(qf::ui::vbNo);
    state.mnuPUAnnoteDeleteAll_Click();
    state.mnuPUAnnoteDeleteSel_Click();
    EXPECT_EQ(art.MarkCount(), 5) << "No keeps every mark";
    prompts.answer(qf::ui::vbYes);
    state.mnuPUAnnoteDeleteSel_Click();
    EXPECT_EQ(art.Names(), (QStringList{"M2", "M4"}));
    prompts.answer(qf::ui::vbYes);
    // M2 and M4 are left, so the question now speaks of 2 marks: the count is taken when the
    // question is asked.
    state.mnuPUAnnoteDeleteAll_Click();
    EXPECT_EQ(art.MarkCount(), 0);
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{"Are you sure you wish to delete all 5 annotation(s)?",
                           "Are you sure you wish to delete the selected 3 annotation(s)?",
                           "Are you sure you wish to delete the selected 3 annotation(s)?",
                           "Are you sure you wish to delete all 2 annotation(s)?"}));
    EXPECT_EQ(prompts.recorded().at(0).style, qf::ui::vbYesNo | qf::ui::vbQuestion);
    // Two of the four questions were answered Yes, and these two deletions account for all four
    // repaint entries.
    EXPECT_EQ(r.trace.filter("Repaint").size(), 4) << "drawn again after each deletion, not after No";
}

TEST_F(AnnotationEditing, ThePopupFollowsTheMarks)
{
    // The check is set directly, because starting editing by the menu would fill the trace that
    // must be empty below.
    r.host.checked[qf::ViewEntry::AddAnnote] = true;
    state.imgMain_MouseDown(2);
    EXPECT_TRUE(r.trace.isEmpty()) << "no marks: no menu";
    art.Add("A", 4, true);
    art.Add("B", 4, false);
    state.imgMain_MouseDown(2);
    // The items are made visible before the menu opens. One selected mark out of two is enough to
    // offer the deletion of selected marks.
    EXPECT_EQ(
        r.trace,
        (QStringList{"Visible DeleteSelectedMarks 1", "Visible MarksSeparator 1", "Visible MarkProperties 1", "Popup Annote"}));
}

} // namespace
