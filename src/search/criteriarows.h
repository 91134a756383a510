// The criteria rows' places in the scrolled frame, in twips: each row's name label, From box,
// "To" label and To box for the window's width, and the frame's place that brings a row into view.
#pragma once

namespace qf {

// Rows stand this far apart; row r's band begins at r times the pitch.
constexpr double kCriteriaRowPitch = 330;
// The designed sizes of row 0's controls, which every row copies.
constexpr double kCriteriaNameWidth = 1665, kCriteriaLabelHeight = 195;
constexpr double kCriteriaToLabelWidth = 315, kCriteriaBoxHeight = 315;

// A field type whose row takes a range, one that RangeKindOf knows: Number, Currency, Double
// Number, Date, Doc. Creation Date.
bool IsRangeRowType(int fieldType);

// Where row `row`'s controls stand for the window's inner width `scaleWidth` (tScaleWidth). A
// range row shares the width between its From and To boxes; any other row's From box takes the
// width of both, and its (hidden) "To" label and To box keep a range row's places.
struct CriteriaRowPlaces {
    double nameLeft = 30, labelTop = 0; // the name label; the "To" label stands at the same top
    double boxTop = 0;                  // the From and To boxes
    double fromLeft = 1740, fromWidth = 0;
    double toLabelLeft = 0;
    double toLeft = 0, toWidth = 0;
};
CriteriaRowPlaces CriteriaRowGeometry(int row, double scaleWidth, bool rangeRow);

// The scrolled frame's Top that brings row `row`'s 345-twip band (its boxes' top 15 twips into
// the band) wholly into the clipping frame of height `clipHeight`, moving it as little as it can.
double CriteriaFrameTopFor(double frameTop, int row, double clipHeight);

} // namespace qf
