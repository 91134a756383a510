// Annotations through the real main window and its annotation layer, on a captured page displayed
// from a search: a rectangle drawn with the mouse, stored, shown again and seen red in a picture of
// the view; the annotation popup by the marks drawn and selected; the deletions and Annotation
// Attributes on drawn marks; the highlighter's single mark; an editor without the view right.
#include "core/ini.h"
#include "platform/annotation/gui/markattributesdialog.h"
#include "platform/files/fileio.h"
#include "viewer/gui/annotated_window.h"
#include <QDir>
#include <QFileInfo>
#include <QSpinBox>

namespace {

using namespace annotest;
using AnnotatedPages = AnnotatedWindowTest;

// Follows one mark through its whole life: drawn in the layer, written to the marks file and the
// annotation table when editing ends, brought back after a change of page, and finally looked for
// as pixels in a picture of the view. The order matters, because the file is read only after
// editing has ended, and the mark read from it is then the measure for the mark shown again.
TEST_F(AnnotatedPages, ARectangleDrawnIsStoredAndShownAgainInRed)
{
    ShowFirstPage(true);
    Choose(QStringLiteral("Hollow Rectangle"));
    EXPECT_EQ(Art()->CurrentTool(), tool::HollowRect);
    const QRectF drawn = PageRect(0.3, 0.3, 0.7, 0.6);
    DrawRectangle(drawn);
    ASSERT_EQ(Art()->MarkCount(), 1);
    EXPECT_EQ(Art()->CurrentTool(), tool::HollowRect) << "the rectangle stays chosen";
    Item("mnuViewAddAnnote")->trigger(); // editing ends
    EXPECT_FALSE(Item("mnuViewAddAnnote")->isChecked());

    // The last part of the row is the number that names the marks file, here 1, hence ArtFile(1)
    // below.
    EXPECT_EQ(AnnoteRows(project), QStringList{"ABCDE001|AB120001|1"});
    const QList<Mark> stored = qf::annotation::ReadMarksFile(ArtFile(1));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].tool, tool::HollowRect);
    // Colours keep red in the low byte, so 255 is 0x0000FF, full red without green or blue.
    EXPECT_EQ(stored[0].style.foreColor, 255u) << "red";
    // The mouse lands on whole window pixels: the page rectangle within a pixel of the view's scale.
    const double slack = 1.5 / Image()->DisplayScale();
    // The left side comes from the point of the press and the bottom from the point of the
    // release, so both ends of the drag are checked. At a display scale of 0.5 the slack is 1.5 /
    // 0.5 = 3 page pixels.
    EXPECT_NEAR(stored[0].rect.left(), drawn.left(), slack);
    EXPECT_NEAR(stored[0].rect.bottom(), drawn.bottom(), slack);

    form->Tool(12)->trigger(); // next page
    ASSERT_EQ(Ctl<QLabel>("lblPage")->text(), QStringLiteral("Page 2 of 2"));
    // Page 2 must come up empty first; otherwise a mark merely left in the layer would pass for
    // one shown again on page 1.
    EXPECT_EQ(Art()->MarkCount(), 0);
    form->Tool(10)->trigger(); // previous page
    ASSERT_EQ(Ctl<QLabel>("lblPage")->text(), QStringLiteral("Page 1 of 2"));
    ASSERT_EQ(Art()->MarkCount(), 1);
    EXPECT_EQ(Art()->Marks().At(Art()->FirstMark()), stored[0]);

    // What the view shows: a red frame round the rectangle and the page inside it.
    const QImage shot = Image()->grab().toImage();
    const QString folder = QFileInfo(QStringLiteral(QF_PROGRAM_PATH)).absolutePath() + QStringLiteral("/e2e-output/annotations");
    // mkpath also succeeds when the folder is already there, so a repeated run passes here.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/rectangle-shown-again.png")));
    // The mark is stored in page coordinates and the picture is in view pixels. The mapped points
    // are used directly as picture pixels, which needs the layer and the view to share their
    // origin and a device pixel ratio of 1.
    const QRectF shown = Art()->PageToViewTransform().mapRect(stored[0].rect);
    // Looks at the nine pixels around a point, since rounding in the transform can put a thin line
    // one pixel to either side.
    const auto redNear = [&](QPointF p) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (IsRed(shot.pixel(int(p.x()) + dx, int(p.y()) + dy))) return true;
        return false;
    };
    const QPointF c = shown.center();
    for (QPointF edge : {QPointF(c.x(), shown.top()), QPointF(c.x(), shown.bottom()), QPointF(shown.left(), c.y()),
                         QPointF(shown.right(), c.y())})
        EXPECT_TRUE(redNear(edge)) << "no red at " << edge.x() << "," << edge.y();
    EXPECT_FALSE(redNear(c)) << "a hollow rectangle";

    // Hidden with tool 16, the frame is gone from the picture.
    form->Tool(qf::toolShowAnnote)->trigger();
    EXPECT_FALSE(form->Tool(qf::toolShowAnnote)->isChecked());
    const QImage hidden = Image()->grab().toImage();
    EXPECT_FALSE(IsRed(hidden.pixel(int(c.x()), int(shown.top())))) << "the marks are hidden";
}

// Moving on while editing ends it first: the marks drawn are stored with the page they were drawn on.
TEST_F(AnnotatedPages, MovingToTheNextPageWhileEditingStoresTheMarksOfThePageLeft)
{
    ShowFirstPage(true);
    Choose(QStringLiteral("Arrow"));
    // A PageRect with equal corners has no size; its top left serves as a single point given in
    // fractions of the page.
    Drag(PageRect(0.2, 0.2, 0.2, 0.2).topLeft(), PageRect(0.6, 0.5, 0.6, 0.5).topLeft());
    ASSERT_EQ(Art()->MarkCount(), 1);
    // Editing is not ended by hand here: the page change alone has to store the arrow, and the
    // file is read only after it.
    form->Tool(12)->trigger(); // next page
    ASSERT_EQ(Ctl<QLabel>("lblPage")->text(), QStringLiteral("Page 2 of 2"));
    EXPECT_FALSE(Item("mnuViewAddAnnote")->isChecked());
    EXPECT_FALSE(Art()->ToolbarVisible());
    EXPECT_EQ(Art()->MarkCount(), 0) << "page 2 has marks of its own only";
    const QList<Mark> stored = qf::annotation::ReadMarksFile(ArtFile(1));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].tool, tool::ArrowLine);
    EXPECT_EQ(AnnoteRows(project), QStringList{"ABCDE001|AB120001|1"});
}

TEST_F(AnnotatedPages, ThePopupFollowsTheMarksDrawnAndSelected)
{
    ShowFirstPage(true);
    // This point lies clear of both rectangles drawn below, so a left click on it selects nothing
    // and a right click hits no mark.
    const QPointF empty = PageRect(0.05, 0.9, 0.05, 0.9).topLeft();
    EXPECT_EQ(RightClick(empty), nullptr) << "no marks: no popup";

    Choose(QStringLiteral("Hollow Rectangle"));
    const QRectF a = PageRect(0.1, 0.1, 0.3, 0.3), b = PageRect(0.5, 0.5, 0.7, 0.7);
    DrawRectangle(a);
    DrawRectangle(b);
    ASSERT_EQ(Art()->MarkCount(), 2);
    // The rectangle tool stays chosen after drawing, so the pointer has to be picked before clicks
    // can select marks.
    Choose(QStringLiteral("Select Annotations"));
    ASSERT_EQ(Art()->CurrentTool(), tool::Pointer);

    struct Case {
        const char* what;
        std::function<void()> select;
        int selected;
        bool deleteSelected, attributes;
    };
    // The cases build on one another and must keep this order: the Shift click adds b to the a
    // selected by the case before, which makes two. The clicks aim at a corner because a hollow
    // rectangle has its line there.
    const Case cases[] = {
        {"none selected", [&] { Click(empty); }, 0, false, false},
        {"one selected", [&] { Click(a.topLeft()); }, 1, true, true},
        {"two selected", [&] { Click(b.topLeft(), Qt::ShiftModifier); }, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.select();
        ASSERT_EQ(Art()->SelectedMarkCount(), c.selected);
        QMenu* popup = RightClick(empty);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Item("mnuPUAnnoteDeleteSel")->isVisible(), c.deleteSelected);
        EXPECT_TRUE(Item("mnuPUAnnoteDeleteAll")->isVisible());
        EXPECT_EQ(Item("mnuPUAnnoteSep1")->isVisible(), c.attributes);
        EXPECT_EQ(Item("mnuPUAnnoteProp")->isVisible(), c.attributes);
        // RightClick judges by the popup's visibility, so one left open would count as the answer
        // to the next right click.
        popup->hide();
    }
}

TEST_F(AnnotatedPages, DeletionsAndAttributesWorkOnTheDrawnMarks)
{
    ShowFirstPage(true);
    Choose(QStringLiteral("Hollow Rectangle"));
    const QRectF marks[] = {PageRect(0.1, 0.1, 0.2, 0.2), PageRect(0.4, 0.1, 0.5, 0.2), PageRect(0.7, 0.1, 0.8, 0.2)};
    for (const QRectF& r : marks) DrawRectangle(r);
    ASSERT_EQ(Art()->MarkCount(), 3);
    Choose(QStringLiteral("Select Annotations"));
    Click(marks[0].topLeft());
    Click(marks[2].topLeft(), Qt::ShiftModifier);
    ASSERT_EQ(Art()->SelectedMarkCount(), 2);

    // The answers are used in order: No for the first deletion, Yes for the second.
    prompts.answer(qf::ui::vbNo).answer(qf::ui::vbYes);
    Item("mnuPUAnnoteDeleteSel")->trigger();
    EXPECT_EQ(Art()->MarkCount(), 3) << "No keeps every mark";
    Item("mnuPUAnnoteDeleteSel")->trigger();
    ASSERT_EQ(Art()->MarkCount(), 1);
    // The mark's index is asked for again after the deletion, when only one mark is left, and then
    // serves for the attribute checks below.
    const int left = Art()->FirstMark();
    EXPECT_NEAR(Art()->Marks().At(left).rect.left(), marks[1].left(), 2 / Image()->DisplayScale()) << "the unselected mark stays";

    // Its attributes edited in the layer's own dialog become the rectangle's defaults.
    Click(marks[1].topLeft());
    ASSERT_EQ(Art()->SelectedMarkCount(), 1);
    // The trigger does not return while the modal dialog is open, so the second function works on
    // the dialog meanwhile and has to close it with accept.
    WithModal<qf::annotation::MarkAttributesDialog>([&] { Item("mnuPUAnnoteProp")->trigger(); },
                                                    [](qf::annotation::MarkAttributesDialog& d) {
                                                        d.findChild<QSpinBox*>(QStringLiteral("LineSize"))->setValue(7);
                                                        d.SetForeColor(0x00FF00);
                                                        d.accept();
                                                    });
    EXPECT_EQ(Art()->Marks().At(left).style.lineSize, 7);
    EXPECT_EQ(qf::ReadIni(QStringLiteral("ANNOTDEF4"), QStringLiteral("LINESIZE"), QString()), QStringLiteral("7"));
    // The colour is stored as a decimal number: 0x00FF00 is 255 * 256 = 65280.
    EXPECT_EQ(qf::ReadIni(QStringLiteral("ANNOTDEF4"), QStringLiteral("FORECOLOR"), QString()), QStringLiteral("65280"));
    // The tool is chosen anew so that the style for new marks is taken up from the defaults just
    // stored.
    Choose(QStringLiteral("Hollow Rectangle"));
    EXPECT_EQ(Art()->NewMarkStyle().lineSize, 7) << "the stored defaults apply to the next rectangle";
    EXPECT_EQ(Art()->NewMarkStyle().foreColor, 0x00FF00u);

    // Ending editing writes the one remaining mark, which shows that the file exists before the
    // last mark is deleted; editing is then started again for that deletion.
    Item("mnuViewAddAnnote")->trigger();
    ASSERT_EQ(qf::annotation::ReadMarksFile(ArtFile(1)).size(), 1);
    Item("mnuViewAddAnnote")->trigger();
    prompts.answer(qf::ui::vbYes);
    Item("mnuPUAnnoteDeleteAll")->trigger();
    EXPECT_EQ(Art()->MarkCount(), 0);
    Item("mnuViewAddAnnote")->trigger();
    EXPECT_FALSE(qf::FileExists(ArtFile(1))) << "the last mark deleted takes the file";
    EXPECT_TRUE(AnnoteRows(project).isEmpty()) << "and the row, the page having no note";
    // The declined deletion is recorded too, so the question about two marks appears twice. The
    // last one counts the single mark left.
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{"Are you sure you wish to delete the selected 2 annotation(s)?",
                           "Are you sure you wish to delete the selected 2 annotation(s)?",
                           "Are you sure you wish to delete all 1 annotation(s)?"}));
}

TEST_F(AnnotatedPages, TheHighlighterDrawsOneMarkAndGivesBackThePointer)
{
    ShowFirstPage(true);
    struct Case {
        const char* name;
        int tool, after;
    };
    // The filled rectangle is the counterpart that keeps its tool after drawing, while the
    // highlighter falls back to the pointer.
    for (const Case c :
         {Case{"Filled Rectangle", tool::FilledRect, tool::FilledRect}, Case{"Highlighter", tool::Highlighter, tool::Pointer}}) {
        SCOPED_TRACE(c.name);
        Choose(QString::fromLatin1(c.name));
        ASSERT_EQ(Art()->CurrentTool(), c.tool);
        const int before = Art()->MarkCount();
        // The number of marks moves each drawing down the page: the first spans 0.2 to 0.4 of the
        // height, the second 0.5 to 0.7, so they do not overlap.
        DrawRectangle(PageRect(0.2, 0.2 + 0.3 * before, 0.6, 0.4 + 0.3 * before));
        ASSERT_EQ(Art()->MarkCount(), before + 1);
        int last = Art()->FirstMark();
        // NextMark gives a negative number after the last mark, so the loop ends with the mark
        // just drawn.
        for (int n = last; n >= 0; n = Art()->NextMark(n)) last = n;
        EXPECT_EQ(Art()->Marks().At(last).tool, c.tool);
        EXPECT_EQ(Art()->CurrentTool(), c.after);
        EXPECT_TRUE(Art()->IsToolButtonPressed(c.after));
        // The drawn tool's button may stay pressed only if the tool is kept: true for the filled
        // rectangle, false for the highlighter.
        EXPECT_EQ(Art()->IsToolButtonPressed(c.tool), c.tool == c.after);
    }
}

// A user who may edit but not view: the stored marks of the page edited stay in its file beside
// the new one, and the page looked up before keeps its file untouched.
TEST_F(AnnotatedPages, AnEditorWithoutTheViewRightKeepsEveryPagesStoredMarks)
{
    AddAnnoteRows(project, {{QStringLiteral("ABCDE001"), group.name, 1}, {QStringLiteral("ABCDE002"), group.name, 2}});
    WriteMarksFile(ArtFile(1), {RedRectangle(1, QRectF(10, 10, 40, 30))});
    WriteMarksFile(ArtFile(2), {RedRectangle(1, QRectF(20, 20, 50, 40))});
    const QByteArray page1 = qf::ReadFileBytes(ArtFile(1));
    // The user and the rights are changed before a page is displayed, so both the lookup of page 1
    // and the editing of page 2 run under them.
    qf::CurrentUser.gUserAdmin = false;
    qf::CurrentRights.gRights = QStringLiteral("1101");

    ShowFirstPage(false);
    form->Tool(12)->trigger();
    ASSERT_EQ(Ctl<QLabel>("lblPage")->text(), QStringLiteral("Page 2 of 2"));
    Item("mnuViewAddAnnote")->trigger();
    ASSERT_TRUE(Item("mnuViewAddAnnote")->isChecked());
    EXPECT_FALSE(form->Tool(qf::toolShowAnnote)->isChecked()) << "the stored marks stay hidden";
    // The file holds a mark for this page, yet the layer starts empty, so storing has to join the
    // file's marks with those drawn.
    EXPECT_EQ(Art()->MarkCount(), 0);
    Choose(QStringLiteral("Hollow Rectangle"));
    DrawRectangle(PageRect(0.5, 0.5, 0.8, 0.8));
    Item("mnuViewAddAnnote")->trigger();

    // Comparing bytes instead of marks also notices a file rewritten with the same content in
    // another form.
    EXPECT_EQ(qf::ReadFileBytes(ArtFile(1)), page1);
    const QList<Mark> page2 = qf::annotation::ReadMarksFile(ArtFile(2));
    ASSERT_EQ(page2.size(), 2) << "the stored mark and the new one";
    EXPECT_EQ(page2[0], RedRectangle(1, QRectF(20, 20, 50, 40)));
    // The new mark goes under the row page 2 already had, so no third row appears.
    EXPECT_EQ(AnnoteRows(project).size(), 2);
}

} // namespace
