// The load rules window's arithmetic, in twips: the smallest size it keeps, where its controls
// stand for its inner width and height, and the box lines around its row area. The rows
// themselves stand as the criteria panel's rows do (CriteriaRowGeometry, CriteriaFrameTopFor).
#pragma once
#include <optional>

namespace qf {

// The window's size when it is loaded.
constexpr double kLoadRulesWidth = 8500, kLoadRulesHeight = 7000;

struct WindowTwips {
    double width = 0, height = 0;
};

// A window narrower or lower than 5000 twips is set back to 5000 in that direction (the width
// first, one direction per resize); nullopt when it is large enough and is laid out. `slack` is
// the screen's rounding (one pixel in twips): a size that is 5000 twips once drawn is not snapped.
std::optional<WindowTwips> SnapLoadRulesSize(double outerWidth, double outerHeight, double slack = 0);

// A place in twips; a negative width or height keeps the control's own.
struct TwipsPlace {
    double left = 0, top = 0, width = -1, height = -1;
};

// Where the controls stand for the inner width `w` and height `h`.
struct LoadRulesPlaces {
    TwipsPlace fraMain, clipFrame, lblSearchType, cmbSearchType, btnTest, btnSave, btnClose, vScroll;
    double movingFrameWidth = 0;
    // The box around the row area: its left and top edges and its right and bottom ends.
    double lineLeft = 280, lineTop = 520, lineRight = 0, lineBottom = 0;
};
LoadRulesPlaces LoadRulesLayout(double w, double h);

} // namespace qf
