// The main window's layout as a computation: from the window's sizes, the bars shown and the
// criteria rows present, the places of every panel, surface, stretching control and bar box, in twips.
#pragma once
#include <QString>
#include <optional>
#include <vector>

namespace qf {

// The smallest outer size the window keeps.
constexpr double kMainMinWidth = 7000;
constexpr double kMainMinHeight = 5000;
// The toolbar's and the status bar's height each, whatever they measure.
constexpr double kMainBarHeight = 420;

struct MainLayoutInput {
    bool minimized = false;
    double outerWidth = 0, outerHeight = 0;   // the window's frame
    double clientWidth = 0, clientHeight = 0; // its inner area, below the menu bar
    bool toolbarVisible = true;
    bool statusBarVisible = true;
    // One entry per criteria row present, in order: whether the row is a range row (the last,
    // the full-text row, never is).
    std::vector<bool> rangeRows;
};

// A control's new geometry; an empty member is kept as it is.
struct LayoutPlace {
    QString name; // the control's name; array elements as "pnlMain_0"
    std::optional<double> left, top, width, height;
};

// A line's new end points.
struct LayoutLine {
    QString name;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct MainLayout {
    enum class Outcome {
        Minimized, // hide the annotation palette and leave annotation editing's view mode on; nothing else
        SetWidth,  // set the outer width to `correctedSize` and stop: the change lays out again
        SetHeight, // likewise the outer height
        Laid,
    };
    Outcome outcome = Outcome::Laid;
    double correctedSize = 0;
    double W = 0, T = 0, H = 0;      // client width, work area's top and height
    double D = 0;                    // a range row's extra share per box, not rounded
    std::vector<LayoutPlace> places; // in the order they are applied
    std::vector<LayoutLine> lines;

    const LayoutPlace* place(const QString& name) const;
    const LayoutLine* line(const QString& name) const;
};

MainLayout ComputeMainLayout(const MainLayoutInput& input);

} // namespace qf
