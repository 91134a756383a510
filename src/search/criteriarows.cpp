// The criteria rows' geometry: two equal boxes on a range row, widened by half of the width the
// window has beyond its designed 5055 twips each, one wide box on the others; and the scrolling.
#include "search/criteriarows.h"
#include "search/criteriavalues.h"

namespace qf {
namespace {

// A row's boxes begin this far into its band, and its band is this high.
constexpr double kBoxOffset = 15, kLabelOffset = 75, kBandHeight = 345;

} // namespace

bool IsRangeRowType(int fieldType) { return RangeKindOf(fieldType) != nullptr; }

CriteriaRowPlaces CriteriaRowGeometry(int row, double scaleWidth, bool rangeRow)
{
    // Not rounded: an odd width gives each box half a twip.
    const double e = (scaleWidth - 5055) / 2;
    CriteriaRowPlaces p;
    p.labelTop = row * kCriteriaRowPitch + kLabelOffset;
    p.boxTop = row * kCriteriaRowPitch + kBoxOffset;
    p.fromWidth = rangeRow ? 780 + e : scaleWidth - 3120;
    p.toLabelLeft = 2520 + e;
    p.toLeft = 2880 + e;
    p.toWidth = 780 + e;
    return p;
}

double CriteriaFrameTopFor(double frameTop, int row, double clipHeight)
{
    const double y = row * kCriteriaRowPitch + kBoxOffset;
    if (frameTop + y < 0) return -y;
    if (frameTop + y + kBandHeight > clipHeight) return clipHeight - (y + kBandHeight);
    return frameTop;
}

} // namespace qf
