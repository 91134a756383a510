// Geometry of a page in the image view: quarter turns, fitting, the region shown and its mapping
// to view pixels, zoom drags and the region kept when the view changes size.
#include "platform/imaging/viewgeometry.h"
#include <algorithm>
#include <cmath>

namespace qf::imaging {

namespace {

// Page sides closer than this count as equal (regions are computed in floating point).
constexpr double kSpanTolerance = 0.5;

QSizeF usableView(QSizeF page, QSizeF view)
{
    // A view not laid out yet has no size; the whole page stands in for it so that nothing
    // divides by zero and the next resize fits the page properly.
    return view.width() >= 1 && view.height() >= 1 ? view : page;
}

} // namespace

bool IsQuarterTurn(int degrees) { return degrees % 90 == 0; }

int NormalizedRotation(int degrees) { return ((degrees % 360) + 360) % 360; }

QSize RotatedSize(QSize size, int degrees) { return NormalizedRotation(degrees) % 180 == 0 ? size : size.transposed(); }

QPointF TurnedPoint(QPointF p, QSizeF size, int degrees)
{
    switch (NormalizedRotation(degrees)) {
    case 90: return {size.height() - p.y(), p.x()};
    case 180: return {size.width() - p.x(), size.height() - p.y()};
    case 270: return {p.y(), size.width() - p.x()};
    default: return p;
    }
}

QPointF UnturnedPoint(QPointF p, QSizeF size, int degrees)
{
    // Turning on by the rest of the full turn brings the point back; the turned page's size is the
    // unturned one, transposed for a quarter turn.
    const int turn = NormalizedRotation(degrees);
    const QSizeF turned = turn % 180 == 0 ? size : size.transposed();
    return TurnedPoint(p, turned, 360 - turn);
}

QRectF FitRegion(QSizeF page, QSizeF view, FitMode mode)
{
    if (page.isEmpty()) return {};
    view = usableView(page, view);
    double scale = 1.0;
    switch (mode) {
    case FitWidth: scale = view.width() / page.width(); break;
    case FitHeight: scale = view.height() / page.height(); break;
    case FitNone: return QRectF(QPointF(0, 0), page);
    }
    const QSizeF shown = view / scale;
    return QRectF((page.width() - shown.width()) / 2, (page.height() - shown.height()) / 2, shown.width(), shown.height());
}

QRectF ViewMapping::toView(const QRectF& page) const { return QRectF(toView(page.topLeft()), toView(page.bottomRight())); }

QRectF ViewMapping::toPage(const QRectF& view) const { return QRectF(toPage(view.topLeft()), toPage(view.bottomRight())); }

ViewMapping MapRegion(const QRectF& region, QSizeF view)
{
    const double w = std::max(region.width(), 1.0);
    const double h = std::max(region.height(), 1.0);
    ViewMapping m;
    if (view.width() < 1 || view.height() < 1) return m;
    m.scale = std::min(view.width() / w, view.height() / h);
    const QPointF regionCentre(region.left() + w / 2, region.top() + h / 2);
    m.offset = QPointF(view.width() / 2, view.height() / 2) - regionCentre * m.scale;
    return m;
}

QRect ZoomRectFromDrag(QPointF from, QPointF to, const ViewMapping& mapping, QSize page)
{
    const QRectF drag = QRectF(from, to).normalized();
    if (drag.width() < MinimumZoomDrag || drag.height() < MinimumZoomDrag) return {};
    const QRectF onPage = mapping.toPage(drag).intersected(QRectF(QPointF(0, 0), QSizeF(page)));
    if (onPage.isEmpty()) return {};
    const int left = int(std::floor(onPage.left()));
    const int top = int(std::floor(onPage.top()));
    const int right = int(std::ceil(onPage.right()));
    const int bottom = int(std::ceil(onPage.bottom()));
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

QRectF RegionAfterResize(const QRectF& region, QSizeF page, QSizeF newView, FitMode mode)
{
    if (page.isEmpty()) return region;
    auto near = [](double a, double b) { return std::abs(a - b) < kSpanTolerance; };
    if (mode == FitWidth && near(region.left(), 0) && near(region.width(), page.width())) {
        QRectF fitted = FitRegion(page, newView, FitWidth);
        if (fitted.height() < page.height()) // the page overflows: keep the part scrolled to
            fitted.moveTop(std::clamp(region.top(), 0.0, page.height() - fitted.height()));
        return fitted;
    }
    if (mode == FitHeight && near(region.top(), 0) && near(region.height(), page.height())) {
        QRectF fitted = FitRegion(page, newView, FitHeight);
        if (fitted.width() < page.width()) fitted.moveLeft(std::clamp(region.left(), 0.0, page.width() - fitted.width()));
        return fitted;
    }
    return region;
}

} // namespace qf::imaging
