// The load rules window's arithmetic: its places at the size it opens with, and the size it snaps
// back to.
#include "security/loadruleslayout.h"
#include <gtest/gtest.h>

namespace {

using namespace qf;

void ExpectPlace(const TwipsPlace& place, double left, double top, double width = -1, double height = -1)
{
    EXPECT_EQ(place.left, left);
    EXPECT_EQ(place.top, top);
    EXPECT_EQ(place.width, width);
    EXPECT_EQ(place.height, height);
}

TEST(LoadRulesLayout, PlacesAtTheOpeningSize)
{
    // 8500 x 7000 outside; an inner area of 8380 x 6580 as a frame of that size leaves it.
    const LoadRulesPlaces p = LoadRulesLayout(8380, 6580);
    ExpectPlace(p.fraMain, 120, 60, 8140, 5920);
    ExpectPlace(p.clipFrame, 300, 540, 7540, 4540);
    ExpectPlace(p.lblSearchType, 300, 5185);
    ExpectPlace(p.cmbSearchType, 300, 5425);
    ExpectPlace(p.btnTest, 120, 6085);
    ExpectPlace(p.btnSave, 5785, 6085);
    ExpectPlace(p.btnClose, 7045, 6085);
    ExpectPlace(p.vScroll, 7285, 0, 255, 4540);
    EXPECT_EQ(p.movingFrameWidth, 7060);
    EXPECT_EQ(p.lineRight, 7845);
    EXPECT_EQ(p.lineBottom, 5085);
}

TEST(LoadRulesLayout, ASizeBelow5000SnapsBackOneDirectionAtATime)
{
    struct Case {
        double w, h;
        std::optional<WindowTwips> snapped;
    };
    const Case cases[] = {
        {4999, 3000, WindowTwips{5000, 3000}},
        {6000, 4000, WindowTwips{6000, 5000}},
        {5000, 5000, std::nullopt},
        {8500, 7000, std::nullopt},
    };
    // 5000 twips drawn as whole pixels of 15 twips come out as 4995: one pixel's slack keeps them.
    EXPECT_FALSE(SnapLoadRulesSize(4995, 4995, 15));
    EXPECT_TRUE(SnapLoadRulesSize(4980, 6000, 15));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        const std::optional<WindowTwips> got = SnapLoadRulesSize(c.w, c.h);
        ASSERT_EQ(got.has_value(), c.snapped.has_value());
        if (got) {
            EXPECT_EQ(got->width, c.snapped->width);
            EXPECT_EQ(got->height, c.snapped->height);
        }
    }
}

} // namespace
