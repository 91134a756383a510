// The load rules window's places for its size, and the size it will not go below.
#include "security/loadruleslayout.h"

namespace qf {

namespace {
constexpr double kSmallest = 5000;
}

std::optional<WindowTwips> SnapLoadRulesSize(double outerWidth, double outerHeight, double slack)
{
    if (outerWidth + slack < kSmallest) return WindowTwips{kSmallest, outerHeight};
    if (outerHeight + slack < kSmallest) return WindowTwips{outerWidth, kSmallest};
    return std::nullopt;
}

LoadRulesPlaces LoadRulesLayout(double w, double h)
{
    LoadRulesPlaces p;
    p.fraMain = {120, 60, w - 240, h - 660};
    p.clipFrame = {300, 540, w - 840, h - 2040};
    p.lblSearchType = {300, h - 1395};
    p.cmbSearchType = {300, h - 1155};
    p.btnTest = {120, h - 495};
    p.btnSave = {w - 2595, h - 495};
    p.btnClose = {w - 1335, h - 495};
    p.vScroll = {w - 1095, 0, 255, h - 2040};
    p.movingFrameWidth = w - 1320;
    p.lineRight = w - 535;
    p.lineBottom = h - 1495;
    return p;
}

} // namespace qf
