// The marks' geometry: which points lie on a mark of each kind, and moving and stretching that keep
// a stroke's shape.
#include "platform/annotation/marks.h"
#include <gtest/gtest.h>

namespace {

using namespace qf::annotation;

// The tests build marks of two sorts, strokes held as points and boxes held as a rectangle, and
// pass them to the functions for hit testing, bounds, moving and resizing. This helper makes the
// strokes and leaves their rectangle at its default, so the results for them must come from the
// points.
Mark Stroke(int tool, QList<QPointF> points, int lineSize = 1)
{
    Mark m;
    m.tool = tool;
    m.points = std::move(points);
    m.style.lineSize = lineSize;
    return m;
}

TEST(Marks, PointsOnEachKindOfMark)
{
    Mark box;
    box.tool = tool::FilledRect;
    box.rect = QRectF(10, 10, 20, 20);
    const Mark line = Stroke(tool::ArrowLine, {{0, 0}, {100, 0}}, 4);
    const Mark bend = Stroke(tool::Freehand, {{0, 0}, {50, 0}, {50, 50}});
    struct Case {
        const char* what;
        const Mark& mark;
        QPointF at;
        double slack;
        bool on;
    };
    // The line is 4 wide and so reaches 2 to each side: a point 3 away misses, but a slack of 1.5
    // extends the reach to 3.5. The point (25, 25) is 25 away from both legs of the bend.
    const Case cases[] = {
        {"inside a rectangle", box, {20, 20}, 0, true},
        {"just outside it", box, {31, 20}, 0, false},
        {"outside it within the slack", box, {31, 20}, 2, true},
        {"on a line", line, {50, 0}, 0, true},
        {"within half the line's width", line, {50, 2}, 0, true},
        {"beyond it", line, {50, 3}, 0, false},
        {"beyond it within the slack", line, {50, 3}, 1.5, true},
        {"past the line's end", line, {103, 0}, 0, false},
        {"on a stroke's second leg", bend, {50, 25}, 0, true},
        {"inside the stroke's bounds, off it", bend, {25, 25}, 3, false},
    };
    for (const Case& c : cases) EXPECT_EQ(MarkContains(c.mark, c.at, c.slack), c.on) << c.what;
    EXPECT_EQ(MarkBounds(bend), QRectF(0, 0, 50, 50));
}

TEST(Marks, MovingAndStretchingKeepAStrokesShape)
{
    Mark bend = Stroke(tool::Freehand, {{0, 0}, {50, 0}, {50, 50}});
    MoveMark(bend, {10, 20});
    EXPECT_EQ(bend.points, (QList<QPointF>{{10, 20}, {60, 20}, {60, 70}}));
    // The target normalises to x 10 to 110 and y 120 to 320. The old bounds are 50 by 50 at (10,
    // 20), so x doubles and y grows fourfold: (60, 70) goes to (110, 320).
    ResizeMark(bend, QRectF(110, 120, -100, 200)); // drawn backwards: normalised
    EXPECT_EQ(bend.points, (QList<QPointF>{{10, 120}, {110, 120}, {110, 320}}));
    EXPECT_EQ(MarkBounds(bend), QRectF(10, 120, 100, 200));

    Mark flat = Stroke(tool::ArrowLine, {{0, 5}, {40, 5}});
    // The line has no height to scale by, so its points land on the target's top edge, y = 0,
    // while x doubles from 40 to 80.
    ResizeMark(flat, QRectF(0, 0, 80, 10)); // a side of no extent spreads nothing
    EXPECT_EQ(flat.points, (QList<QPointF>{{0, 0}, {80, 0}}));

    Mark box;
    box.rect = QRectF(1, 2, 3, 4);
    MoveMark(box, {1, 1});
    EXPECT_EQ(box.rect, QRectF(2, 3, 3, 4));
    ResizeMark(box, QRectF(10, 10, -5, -5));
    EXPECT_EQ(box.rect, QRectF(5, 5, 5, 5));
}

} // namespace
