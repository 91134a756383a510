// The main window's layout pass: the minimum outer size, the work area between the bars, and the
// places of the stretching controls at a few window sizes, with and without the bars.
#include "app/main/mainlayout.h"
#include <gtest/gtest.h>

namespace {

using qf::ComputeMainLayout;
using qf::MainLayout;
using qf::MainLayoutInput;
using Outcome = MainLayout::Outcome;

// Checks the layout pass as a plain calculation, with no real window: this helper builds an input
// whose client area equals its outer size, with both bars shown unless a test says otherwise. Each
// test hands such an input to ComputeMainLayout and reads the result, first the outcome and the
// work area, then single controls or lines looked up by name. Sizes are in twips. A lookup gives a
// null pointer for a name the pass did not place, so the tests assert on the pointer before they
// read through it in their loops.
MainLayoutInput Window(double width, double height, bool toolbar = true, bool statusBar = true)
{
    MainLayoutInput in;
    in.outerWidth = width;
    in.outerHeight = height;
    in.clientWidth = width;
    in.clientHeight = height;
    in.toolbarVisible = toolbar;
    in.statusBarVisible = statusBar;
    return in;
}

TEST(MainLayout, KeepsTheMinimumOuterSize)
{
    // The corrected size is the one new value the caller has to apply, a width for SetWidth and a
    // height for SetHeight. It is 0 where nothing is to be corrected.
    struct Case {
        const char* what;
        MainLayoutInput in;
        Outcome outcome;
        double corrected;
    };
    // At 100 by 100 this window is below both minimums, so the case holds only if the minimised
    // state is looked at before the size.
    MainLayoutInput minimized = Window(100, 100);
    minimized.minimized = true;
    const Case cases[] = {
        {"exactly the minimum is laid out", Window(7000, 5000), Outcome::Laid, 0},
        {"a twip too narrow is widened first", Window(6999, 5000), Outcome::SetWidth, 7000},
        {"a twip too low is raised", Window(7000, 4999), Outcome::SetHeight, 5000},
        {"too narrow and too low: the width first", Window(3000, 3000), Outcome::SetWidth, 7000},
        {"a minimised window is not laid out, whatever its size", minimized, Outcome::Minimized, 0},
    };
    for (const Case& c : cases) {
        const MainLayout layout = ComputeMainLayout(c.in);
        EXPECT_EQ(layout.outcome, c.outcome) << c.what;
        EXPECT_EQ(layout.correctedSize, c.corrected) << c.what;
        // A correction places nothing, so a window that is both too narrow and too low needs
        // further passes: 3000 by 3000 yields only the width 7000 here, and the height is a matter
        // for a later pass.
        if (c.outcome != Outcome::Laid) {
            EXPECT_TRUE(layout.places.empty()) << c.what << ": the pass stops";
        }
    }
}

TEST(MainLayout, WorkAreaLeavesRoomForTheBarsShown)
{
    struct Case {
        bool toolbar, statusBar;
        // T is the top of the work area and H its height. Each bar shown takes 420: with both,
        // 6000 - 420 - 420 = 5160. Only the toolbar moves T, because the status bar takes its room
        // at the bottom.
        double T, H;
    };
    const Case cases[] = {{true, true, 420, 5160}, {false, true, 0, 5580}, {true, false, 420, 5580}, {false, false, 0, 6000}};
    for (const Case& c : cases) {
        const MainLayout layout = ComputeMainLayout(Window(9000, 6000, c.toolbar, c.statusBar));
        EXPECT_EQ(layout.T, c.T) << c.toolbar << c.statusBar;
        EXPECT_EQ(layout.H, c.H) << c.toolbar << c.statusBar;
        // These four fill the whole work area, so their top and height must follow the bars
        // exactly while their width stays that of the window.
        for (const char* name : {"pnlMain_0", "pnlMain_2", "imgMain", "fraExternal"}) {
            const qf::LayoutPlace* p = layout.place(name);
            ASSERT_NE(p, nullptr) << name;
            EXPECT_EQ(p->top, c.T) << name;
            EXPECT_EQ(p->height, c.H) << name;
            EXPECT_EQ(p->width, 9000) << name;
        }
        // The status bar's information box follows the width also while the bar is hidden.
        EXPECT_EQ(layout.place("picSbr_2")->width, 9000 - 4690);
    }
}

TEST(MainLayout, PlacesTheStretchingControls)
{
    struct Expect {
        const char* name;
        // An empty value means that the pass leaves this side of the control alone, which is
        // different from placing it at 0.
        std::optional<double> left, top, width, height;
    };
    constexpr std::nullopt_t kept = std::nullopt;
    struct Case {
        double width, height; // client = outer (a frameless window)
        // The height loses 840 to the two bars: 5000 - 840 = 4160. The work area is in whole
        // twips, rounded to the nearest: 12000.4 gives 12000, and 9000.6 - 840 = 8160.6 gives
        // 8161.
        double W, H;          // expected work area (both bars shown)
        std::vector<Expect> places;
    };
    // The first window has exactly the minimum size, the second an uneven larger one. Their
    // figures share the same margins: a main frame is 480 narrower and 660 lower than the work
    // area (7000 - 480 = 6520, 8161 - 660 = 7501), and the lowest button row stands 495 above its
    // bottom (4160 - 495 = 3665, 8161 - 495 = 7666). A changed margin therefore has to be changed
    // in both lists.
    const Case cases[] = {
        {7000,
         5000,
         7000,
         4160,
         {
             {"pnlMain_1", kept, 420, 7000, 4160},
             {"imgMain", 0, 420, 7000, 4160},
             {"fraMain_0", 240, 60, 6520, 3500},
             {"olnMain", 300, 300, 5920, 2960},
             {"btnSearchProj", 5545, 3665, kept, kept},
             {"btnGlobalSearch_0", 4285, 3665, kept, kept},
             {"fraIDMove_0", 300, 540, 5920, 2120},
             {"cmbSortBy", 2040, 3005, 4180, kept},
             {"vScroll", 5665, 0, 255, 2120},
             {"fraIDMove_1", kept, kept, 5680, kept},
             {"fraMain_2", 246, 60, 6520, 3080},
             {"grdSearch", 300, 300, 5920, 2480},
             {"btnDisplay", 5545, 3665, kept, kept},
             {"btnMoreDocs", 5545, 3245, kept, kept},
             {"btnGlobalSearch_1", 4020, 3245, kept, kept},
             {"btnDocSec", 4020, 3665, kept, kept},
             {"lblHitCount", 60, 2825, 6400, kept},
             {"lblInfo", kept, kept, 2230, kept},
         }},
        {12000.4,
         9000.6,
         12000,
         8161,
         {
             {"fraMain_1", 240, 60, 11520, 7501},
             {"lblSearchType", 300, 6766, kept, kept},
             {"cmbSearchType", 300, 7006, kept, kept},
             {"btnClear", 9285, 7666, kept, kept},
             {"btnPrintList", 240, 7246, kept, kept},
             {"btnSaveList", 240, 7666, kept, kept},
             {"btnMigrate", 2760, 7666, kept, kept},
         }},
    };
    for (const Case& c : cases) {
        const MainLayout layout = ComputeMainLayout(Window(c.width, c.height));
        ASSERT_EQ(layout.outcome, Outcome::Laid);
        EXPECT_EQ(layout.W, c.W) << c.width;
        EXPECT_EQ(layout.H, c.H) << c.width;
        for (const Expect& e : c.places) {
            const qf::LayoutPlace* p = layout.place(e.name);
            ASSERT_NE(p, nullptr) << e.name;
            // Both sides are optionals, and an empty one equals only another empty one. A side
            // marked as kept thus fails as soon as the pass sets it, even to 0.
            EXPECT_EQ(p->left, e.left) << c.width << " " << e.name;
            EXPECT_EQ(p->top, e.top) << c.width << " " << e.name;
            EXPECT_EQ(p->width, e.width) << c.width << " " << e.name;
            EXPECT_EQ(p->height, e.height) << c.width << " " << e.name;
        }
        // The panels' Left is never touched: that is what keeps the hidden ones off-screen.
        for (const char* panel : {"pnlMain_0", "pnlMain_1", "pnlMain_2"}) EXPECT_FALSE(layout.place(panel)->left) << panel;
    }
}

TEST(MainLayout, CriteriaRowsShareTheExtraWidth)
{
    // W = 9056: D = 2000.5, not rounded. Rows: a range row, a text row, and the full-text row,
    // which is never a range row whatever it is flagged.
    MainLayoutInput in = Window(9056, 6000);
    // One flag for each criteria row, true for a range row. The last row is the full-text row, and
    // it is flagged here on purpose to show that its flag has no effect.
    in.rangeRows = {true, false, true};
    const MainLayout layout = ComputeMainLayout(in);
    // A half has an exact binary form, so plain equality is enough here and for the sums below.
    EXPECT_EQ(layout.D, 2000.5);
    struct Expect {
        const char* name;
        std::optional<double> left, width;
    };
    // The figures are D plus a fixed part: 780 + 2000.5 = 2780.5 for a range box, 2520 + 2000.5 =
    // 4520.5 for the label and 2880 + 2000.5 = 4880.5 for the second box. A text row gets one wide
    // box of 5936, yet its label and second box are still given places.
    const Expect expected[] = {
        {"txtIDFrom_0", std::nullopt, 2780.5}, {"lblTo_0", 4520.5, std::nullopt}, {"txtIDTo_0", 4880.5, 2780.5},
        {"txtIDFrom_1", std::nullopt, 5936},   {"lblTo_1", 4520.5, std::nullopt}, {"txtIDTo_1", 4880.5, 2780.5},
        {"txtIDFrom_2", std::nullopt, 5936},
    };
    for (const Expect& e : expected) {
        const qf::LayoutPlace* p = layout.place(e.name);
        ASSERT_NE(p, nullptr) << e.name;
        EXPECT_EQ(p->left, e.left) << e.name;
        EXPECT_EQ(p->width, e.width) << e.name;
        EXPECT_FALSE(p->top) << e.name << ": the rows' tops are the search's";
    }
    // Three flags make the rows 0 to 2, so nothing may be placed for a fourth.
    EXPECT_EQ(layout.place("txtIDFrom_3"), nullptr);
    // A range row's two boxes end where a single box does, 1395 and 1380 short of the right edge.
    EXPECT_EQ(*layout.place("txtIDTo_0")->left + *layout.place("txtIDTo_0")->width, 9056 - 1395);
    // The pass does not set the first box's left, so its 1740 is written out here: 1740 + 5936 =
    // 7676, which is 9056 - 1380.
    EXPECT_EQ(1740 + *layout.place("txtIDFrom_1")->width, 9056 - 1380);
}

TEST(MainLayout, BoxesTheRowsArea)
{
    const MainLayout layout = ComputeMainLayout(Window(9000, 6000)); // H = 5160
    struct Expect {
        const char* name;
        double x1, y1, x2, y2;
    };
    // The four lines are the left, right, top and bottom sides, in that order, and they share
    // their corner points. The right side is at 9000 - 775 = 8225 and the bottom at 5160 - 1495 =
    // 3665, measured from the work area's height and not from the window's.
    const Expect expected[] = {
        {"Line1_0", 280, 520, 280, 3665},
        {"Line1_1", 8225, 520, 8225, 3665},
        {"Line1_2", 280, 520, 8225, 520},
        {"Line1_3", 280, 3665, 8225, 3665},
    };
    for (const Expect& e : expected) {
        const qf::LayoutLine* l = layout.line(e.name);
        ASSERT_NE(l, nullptr) << e.name;
        EXPECT_EQ(l->x1, e.x1) << e.name;
        EXPECT_EQ(l->y1, e.y1) << e.name;
        EXPECT_EQ(l->x2, e.x2) << e.name;
        EXPECT_EQ(l->y2, e.y2) << e.name;
    }
}

} // namespace
