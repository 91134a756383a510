// Geometry of a page in the image view: quarter turns, fitting to the view's width or height, the
// region of the page that the view shows, the mapping between page and view pixels, zoom drags.
#pragma once
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace qf::imaging {

// How a page is fitted to the view; the numbers are the viewer's own scale-mode codes.
enum FitMode : int { FitNone = 0, FitWidth = 1, FitHeight = 2 };

// True for 0, 90, 180, 270 and any other whole number of quarter turns (also negative ones).
bool IsQuarterTurn(int degrees);
// The angle brought into 0..359 (-90 gives 270, 360 gives 0).
int NormalizedRotation(int degrees);
// The size of a page of `size` once it is turned by `degrees` (a quarter turn swaps the sides).
QSize RotatedSize(QSize size, int degrees);
// Where a point of an unturned page of `size` pixels lies once the page is turned by `degrees` the
// way the image view turns it (90 takes the top-left corner to the top-right one).
QPointF TurnedPoint(QPointF point, QSizeF size, int degrees);
// The point of the unturned page that shows at `point` of the page turned by `degrees`; `size` is
// the unturned page's.
QPointF UnturnedPoint(QPointF point, QSizeF size, int degrees);

// The region of a page of `page` pixels that a view of `view` pixels shows when the page is
// fitted to the view's width (or height): that side of the page fills the view exactly, and the
// page is centred along the other side, so a region edge lies outside the page where the page is
// shorter than the view. FitNone gives the whole page, centred.
QRectF FitRegion(QSizeF page, QSizeF view, FitMode mode);

// Where a region of the page appears in the view: the whole region is shown as large as the
// view allows (the smaller of the two side ratios) and centred in the view.
struct ViewMapping {
    double scale = 1.0; // view pixels per page pixel
    QPointF offset;     // the view position of the page's top-left corner
    QPointF toView(QPointF page) const { return page * scale + offset; }
    QPointF toPage(QPointF view) const { return (view - offset) / scale; }
    QRectF toView(const QRectF& page) const;
    QRectF toPage(const QRectF& view) const;
};
// A region narrower or lower than one page pixel is taken as one pixel wide or high.
ViewMapping MapRegion(const QRectF& region, QSizeF view);

// The page rectangle that a mouse drag from `from` to `to` (view pixels, either direction) marks
// on a page of `page` pixels: mapped to page pixels, cut to the page and rounded outwards. A drag
// shorter than MinimumZoomDrag view pixels on either side, or one that misses the page, gives an
// empty rectangle (a click, not a zoom).
constexpr int MinimumZoomDrag = 4;
QRect ZoomRectFromDrag(QPointF from, QPointF to, const ViewMapping& mapping, QSize page);

// The region to show after the view changes size. While the page is fitted (mode FitWidth and the
// region spans the page's width, or FitHeight and it spans its height) it is fitted again to the
// new size, keeping the position along the other side where the page overflows the view (so a
// page aligned to its top stays so); else, as for a zoomed region, the region is kept.
QRectF RegionAfterResize(const QRectF& region, QSizeF page, QSizeF newView, FitMode mode);

} // namespace qf::imaging
