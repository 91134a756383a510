// The marks' geometry: bounds, hit tests, moving and stretching in pixels of the unturned page.
#include "platform/annotation/marks.h"
#include <QLineF>
#include <algorithm>
#include <cmath>

namespace qf::annotation {

namespace {

// Finds where a mark lies and changes its place, with KeepsPoints choosing between a chain of
// points and a rectangle. Hit tests on points measure the distance to one segment after another,
// while ResizeMark scales the points from the frame that MarkBounds gives. Nothing is kept between
// calls; the mark passed in is all the state there is.
double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    // The nearest place along the segment, 0 at a and 1 at b. From (0,0) to (10,0), the point
    // (15,0) gives 1.5, held to 1, so the distance is 5. A segment of no length counts as the
    // point a.
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    return QLineF(p, a + ab * t).length();
}

} // namespace

bool DrawsMarks(int t)
{
    switch (t) {
    case tool::Freehand:
    case tool::HollowRect:
    case tool::ArrowLine:
    case tool::Text:
    case tool::FilledRect:
    case tool::Highlighter:
    case tool::NoteBox: return true;
    default: return false;
    }
}

bool KeepsPoints(int t) { return t == tool::Freehand || t == tool::ArrowLine; }

bool HoldsText(int t) { return t == tool::Text || t == tool::NoteBox; }

QRectF MarkBounds(const Mark& mark)
{
    if (!KeepsPoints(mark.tool)) return mark.rect.normalized();
    if (mark.points.isEmpty()) return {};
    double left = mark.points.first().x(), right = left;
    double top = mark.points.first().y(), bottom = top;
    for (const QPointF& p : mark.points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

bool MarkContains(const Mark& mark, QPointF point, double slack)
{
    if (!KeepsPoints(mark.tool)) return mark.rect.normalized().adjusted(-slack, -slack, slack, slack).contains(point);
    // Half the line's width lies on either side of its path: size 10 reaches 5 pixels, plus the
    // slack.
    const double reach = slack + mark.style.lineSize / 2.0;
    // A single point has no segment for the loop below to test.
    if (mark.points.size() == 1) return QLineF(point, mark.points.first()).length() <= reach;
    for (qsizetype i = 1; i < mark.points.size(); ++i)
        if (DistanceToSegment(point, mark.points[i - 1], mark.points[i]) <= reach) return true;
    return false;
}

void MoveMark(Mark& mark, QPointF by)
{
    mark.rect.translate(by);
    for (QPointF& p : mark.points) p += by;
}

void ResizeMark(Mark& mark, const QRectF& target)
{
    const QRectF bounds = target.normalized();
    if (!KeepsPoints(mark.tool)) {
        mark.rect = bounds;
        return;
    }
    // Each point keeps its place relative to the bounds; a side of no extent spreads nothing.
    const QRectF old = MarkBounds(mark);
    for (QPointF& p : mark.points) {
        const double fx = old.width() > 0 ? (p.x() - old.left()) / old.width() : 0.0;
        const double fy = old.height() > 0 ? (p.y() - old.top()) / old.height() : 0.0;
        p = QPointF(bounds.left() + fx * bounds.width(), bounds.top() + fy * bounds.height());
    }
}

} // namespace qf::annotation
