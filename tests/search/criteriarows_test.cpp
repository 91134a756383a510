// The criteria rows' places: a row's band by its index, the boxes of a range row and of any other
// row at the window's width, and the scrolled frame moved just enough to show a row.
#include "core/fieldtype.h"
#include "search/criteriarows.h"
#include <gtest/gtest.h>

namespace {

TEST(CriteriaRows, EachRowStandsInItsBandAndARangeRowSharesTheExtraWidth)
{
    // W = 9056: e = 2000.5, not rounded.
    const qf::CriteriaRowPlaces range = qf::CriteriaRowGeometry(3, 9056, true);
    EXPECT_EQ(range.nameLeft, 30);
    EXPECT_EQ(range.labelTop, 3 * 330 + 75);
    EXPECT_EQ(range.boxTop, 3 * 330 + 15);
    EXPECT_EQ(range.fromLeft, 1740);
    EXPECT_EQ(range.fromWidth, 2780.5);
    EXPECT_EQ(range.toLabelLeft, 4520.5);
    EXPECT_EQ(range.toLeft, 4880.5);
    EXPECT_EQ(range.toWidth, 2780.5);

    const qf::CriteriaRowPlaces text = qf::CriteriaRowGeometry(0, 9056, false);
    EXPECT_EQ(text.boxTop, 15);
    EXPECT_EQ(text.fromWidth, 9056 - 3120) << "one box in place of both";
    EXPECT_EQ(text.toLeft, range.toLeft) << "the hidden To box keeps its place";

    // At the designed width the boxes keep their designed sizes.
    const qf::CriteriaRowPlaces designed = qf::CriteriaRowGeometry(0, 5055, true);
    EXPECT_EQ(designed.fromWidth, 780);
    EXPECT_EQ(designed.toLabelLeft, 2520);
    EXPECT_EQ(designed.toLeft, 2880);
}

TEST(CriteriaRows, RangeRowsAreTheNumberAndDateFields)
{
    using namespace qf;
    for (int type : {ftNumber, ftCurrency, ftDoubleNumber, ftDate, ftDocCreationDate}) EXPECT_TRUE(IsRangeRowType(type)) << type;
    for (int type : {ftNoField, ftBoolean, ftText, ftMemo}) EXPECT_FALSE(IsRangeRowType(type)) << type;
}

TEST(CriteriaRows, ScrollsARowIntoView)
{
    struct Case {
        const char* what;
        double top;
        int row;
        double clip, expected;
    };
    const Case cases[] = {
        {"in view: unchanged", 0, 1, 1000, 0},
        {"above the clip: its top comes to the clip's top", -700, 1, 1000, -345},
        {"below the clip: its bottom comes to the clip's bottom", 0, 5, 1000, 1000 - (1665 + 345)},
        {"just fitting at the bottom stays", 0, 1, 690, 0},
        {"a twip beyond the bottom moves", 0, 1, 689, -1},
        {"row 7 in a 1650-twip clip", 0, 7, 1650, -1020},
        {"then row 0", -1020, 0, 1650, -15},
        {"then row 2 stays", -15, 2, 1650, -15},
    };
    for (const Case& c : cases) EXPECT_EQ(qf::CriteriaFrameTopFor(c.top, c.row, c.clip), c.expected) << c.what;
}

} // namespace
