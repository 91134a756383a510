// The image view of the document window: loading pages, fitting, turning and zooming them, text
// pages for the forms overlay, and drawing the page on black with the zoom drag over it.
#include "platform/imaging/gui/imageview.h"
#include "platform/error.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include "platform/imaging/bitonalreduce.h"
#include "platform/imaging/gui/straightpaint.h"
#include "platform/ui/gui/keptscrollbar.h"
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

namespace qf::imaging {

namespace {

// Rows of the black ground filled at a time (see paintEvent).
constexpr int kGroundBandRows = 64;

// The whole pixels of the view that a page drawn smaller covers.
QRect ReducedRect(const ViewMapping& m, QSize page, const QRect& view)
{
    return m.toView(QRectF(QPointF(0, 0), QSizeF(page))).toAlignedRect().intersected(view);
}

} // namespace

// A bitonal page reduced for the view as it is fitted when the page comes in, while the reader is
// still decoding it: the pool's threads reduce the rows already in, so that showing the page
// costs little more than decoding it.
class ImageView::EarlyReduction : public RowProgress {
public:
    EarlyReduction(QSize view, FitMode mode)
        : view_(view),
          mode_(mode)
    {}

    void Started(const PageRaster& raster) override
    {
        if (raster.layout != PageRaster::Layout::Bitonal) return;
        page_ = QSize(raster.width, raster.height);
        region_ = FitRegion(page_, view_, mode_);
        const ViewMapping m = MapRegion(region_, view_);
        if (m.scale >= 1.0) return;
        const QRect visible = ReducedRect(m, page_, QRect(QPoint(0, 0), view_));
        if (visible.isEmpty()) return;
        image_ = QImage(visible.size(), QImage::Format_Grayscale8);
        at_ = visible.topLeft();
        BitonalRows rows;
        rows.bits = raster.row(0);
        rows.bytesPerLine = raster.bytesPerLine;
        rows.width = raster.width;
        rows.height = raster.height;
        rows.blackIsOne = raster.blackIsOne;
        reduction_.emplace(rows, m.scale, m.toPage(at_), visible.width(), visible.height(), image_.bits(), image_.bytesPerLine());
    }
    void RowsDone(int rows) override
    {
        if (reduction_) reduction_->RowsIn(rows);
    }
    void Ended(bool complete) override
    {
        if (!reduction_) return;
        if (complete)
            reduction_->Finish();
        else
            reduction_->Abandon();
        finished_ = complete;
        reduction_.reset();
    }

    // Hands the reduced page over when it was made for this page and region.
    void Take(QSize page, const QRectF& region, QImage& image, QPointF& at) const
    {
        if (!finished_ || page != page_ || region != region_) return;
        image = image_;
        at = at_;
    }

private:
    QSize view_;
    FitMode mode_;
    QSize page_;
    QRectF region_;
    QImage image_;
    QPoint at_;
    std::optional<ProgressiveReduction> reduction_;
    bool finished_ = false;
};

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // The view paints every pixel itself: the black ground only where the page leaves it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    hScroll_ = new ui::KeptScrollBar(Qt::Horizontal, this);
    vScroll_ = new ui::KeptScrollBar(Qt::Vertical, this);
    hScroll_->setObjectName(QStringLiteral("PageAcross"));
    vScroll_->setObjectName(QStringLiteral("PageDown"));
    hScroll_->setAccessibleName(QStringLiteral("Page across"));
    vScroll_->setAccessibleName(QStringLiteral("Page down"));
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        bar->setFocusPolicy(Qt::NoFocus); // the view keeps the keyboard; its arrows move the page
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { scrollTo(bar->orientation(), value); });
    }
}

void ImageView::fail(long number, const QString& description)
{
    lastError_ = number;
    throw QfError(number, description);
}

void ImageView::LoadImageFile(const QString& path)
{
    lastError_ = 0;
    fileName_.clear();
    source_.reset();
    pageNumber_ = 0;
    pageCount_ = 0;
    if (path.isEmpty()) {
        showPage({});
        return;
    }
    PageRead first;
    EarlyReduction early(size(), FitMode(fitMode_));
    try {
        first = ReadPageAndCount(path, 1, &early);
    } catch (const QfError& e) {
        showPage({}); // a failed load leaves nothing of the previous page
        fail(e.number(), e.description());
    }
    fileName_ = path;
    source_ = std::move(first.source);
    pageCount_ = first.pageCount;
    pageNumber_ = 1;
    showPage(std::move(first.image), &early);
}

void ImageView::SetPageNumber(int page)
{
    if (!source_) return;
    QImage image;
    EarlyReduction early(size(), FitMode(fitMode_));
    try {
        image = ReadPage(*source_, page, &early);
    } catch (const QfError& e) {
        fail(e.number(), e.description());
    }
    pageNumber_ = page;
    showPage(std::move(image), &early);
}

void ImageView::showPage(QImage page, const EarlyReduction* early)
{
    image_ = std::move(page);
    rotation_ = 0;
    region_ = FitRegion(image_.size(), size(), FitMode(fitMode_));
    changed();
    if (early) early->Take(image_.size(), region_, reduced_, reducedAt_);
}

void ImageView::SetFitMode(int mode)
{
    if (mode != FitWidth && mode != FitHeight) fail(imgerr::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    fitMode_ = mode;
    if (HasImage()) setRegion(FitRegion(image_.size(), size(), FitMode(fitMode_)));
}

void ImageView::RotateBy(int degrees)
{
    if (!IsQuarterTurn(degrees)) fail(imgerr::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    const int turn = NormalizedRotation(degrees);
    if (turn == 0) return;
    rotation_ = NormalizedRotation(rotation_ + turn);
    if (!HasImage()) return;
    image_ = image_.transformed(QTransform().rotate(turn));
    setRegion(FitRegion(image_.size(), size(), FitMode(fitMode_)));
}

int ImageView::ViewLeft() const { return int(std::lround(region_.left())); }
int ImageView::ViewTop() const { return int(std::lround(region_.top())); }
int ImageView::ViewRight() const { return int(std::lround(region_.right())); }
int ImageView::ViewBottom() const { return int(std::lround(region_.bottom())); }

void ImageView::SetViewLeft(int value)
{
    QRectF r = region_;
    r.setLeft(value);
    setRegion(r);
}

void ImageView::SetViewTop(int value)
{
    QRectF r = region_;
    r.setTop(value);
    setRegion(r);
}

void ImageView::SetViewRight(int value)
{
    QRectF r = region_;
    r.setRight(value);
    setRegion(r);
}

void ImageView::SetViewBottom(int value)
{
    QRectF r = region_;
    r.setBottom(value);
    setRegion(r);
}

void ImageView::setRegion(const QRectF& region)
{
    region_ = region;
    changed();
}

ViewMapping ImageView::mapping() const { return MapRegion(region_, size()); }

double ImageView::DisplayScale() const { return mapping().scale; }

QPointF ImageView::PageToView(QPointF page) const { return mapping().toView(page); }

QPointF ImageView::ViewToPage(QPointF view) const { return mapping().toPage(view); }

void ImageView::changed()
{
    updateScrollBars();
    reduced_ = QImage();
    reducedRgb_ = QImage();
    update();
    emit ViewChanged();
}

void ImageView::BeginUpdate()
{
    redraw_ = false;
    setUpdatesEnabled(false);
}

void ImageView::EndUpdate()
{
    redraw_ = true;
    setUpdatesEnabled(true); // schedules one drawing with everything changed meanwhile
}

void ImageView::Repaint()
{
    if (redraw_) repaint();
}

void ImageView::ImportText(const QString& textFile, const TextPageOptions& options)
{
    lastError_ = 0;
    QString text;
    try {
        text = FromCp1252(ReadFileBytes(textFile));
    } catch (const QfError& e) {
        fail(e.number(), e.description());
    }
    fileName_.clear();
    source_.reset();
    pageCount_ = 1;
    pageNumber_ = 1;
    showPage(RenderTextPage(text, options));
}

void ImageView::SaveToMemory(QByteArray& block, qsizetype maxBytes)
{
    lastError_ = 0;
    block.clear();
    if (!HasImage()) fail(imgerr::InvalidPicture, QStringLiteral("Invalid picture"));
    block = EncodeBitonalTiff(image_, maxBytes);
    if (block.isEmpty()) fail(imgerr::InvalidPicture, QStringLiteral("Invalid picture"));
}

void ImageView::MergeFromMemory(const QByteArray& block, int x, int y)
{
    lastError_ = 0;
    QImage overlay;
    if (!HasImage() || !overlay.loadFromData(block)) fail(imgerr::InvalidPicture, QStringLiteral("Invalid picture"));
    image_ = MergeDarker(image_, overlay, QPoint(x, y));
    changed();
}

void ImageView::reduceBitonal(const ViewMapping& m)
{
    // A bitonal page is averaged to grey for what lies inside the view only, straight from its
    // bits: thin strokes stay visible as grey, and no full-size copy of the page is made.
    const QRect visible = ReducedRect(m, image_.size(), rect());
    if (visible.isEmpty() || (reduced_.size() == visible.size() && reducedAt_ == QPointF(visible.topLeft()))) return;
    reduced_ = QImage(visible.size(), QImage::Format_Grayscale8);
    reducedRgb_ = QImage();
    BitonalRows rows;
    rows.bits = image_.constBits();
    rows.bytesPerLine = image_.bytesPerLine();
    rows.width = image_.width();
    rows.height = image_.height();
    rows.lsbFirst = image_.format() == QImage::Format_MonoLSB;
    rows.blackIsOne = image_.colorCount() == 2 && qGray(image_.color(1)) < qGray(image_.color(0));
    ReduceBitonalToGrey(rows, m.scale, m.toPage(QPointF(visible.topLeft())), visible.width(), visible.height(), reduced_.bits(),
                        reduced_.bytesPerLine());
    reducedAt_ = visible.topLeft();
}

void ImageView::drawReduced(QPainter& painter, const ViewMapping& m, const QRectF& target)
{
    if (image_.depth() == 1) {
        reduceBitonal(m);
        if (reduced_.isNull()) return;
        // Painters that cannot be written straight (see paintEvent) draw the grey page widened
        // to RGB32 once, so that drawing it again is a plain copy.
        if (reducedRgb_.isNull()) reducedRgb_ = GreyAsRgb32(reduced_);
        painter.drawImage(reducedAt_, reducedRgb_);
        return;
    }
    // Other pages are drawn from a smoothly reduced copy: thin strokes of a scanned page would
    // vanish if only every few pixels were sampled.
    const QSize size = target.size().toSize().expandedTo(QSize(1, 1));
    if (reduced_.size() != size || reducedAt_ != target.topLeft()) {
        reduced_ = image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        reducedAt_ = target.topLeft();
    }
    painter.drawImage(reducedAt_, reduced_);
}

QRect ImageView::opaquePageRect(const ViewMapping& m) const
{
    // Only a reduced bitonal page is drawn on whole pixels and without transparency.
    if (!HasImage() || image_.depth() != 1 || m.scale >= 1.0) return {};
    return ReducedRect(m, image_.size(), rect());
}

void ImageView::drawPage(QPainter& painter, const ViewMapping& m)
{
    const QRectF target = m.toView(QRectF(QPointF(0, 0), QSizeF(image_.size())));
    if (m.scale < 1.0) {
        drawReduced(painter, m, target);
        return;
    }
    // Enlarged pages: only what lies inside the view is scaled, from a copy of that region alone
    // (drawing from the whole page would convert all of it when it is bitonal).
    const QRectF visible = target.intersected(QRectF(rect()));
    if (visible.isEmpty()) return;
    const QRect source = m.toPage(visible).toAlignedRect().intersected(image_.rect());
    if (source.isEmpty()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(m.toView(QRectF(source)), image_.copy(source));
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ViewMapping m = mapping();
    const QBrush ground = palette().brush(backgroundRole());
    const QRect page = opaquePageRect(m);
    if (!page.isEmpty() && ground.style() == Qt::SolidPattern && ground.color().alpha() == 255) {
        // A reduced bitonal page and a plain ground are written into the picture painted on
        // straight when the painter allows it: each pixel is written once, the grey page widened
        // as it goes, without a copy of the page in the picture's layout.
        if (const std::optional<StraightTarget> target = StraightTargetOf(painter)) {
            reduceBitonal(m);
            WriteGreyOnGround(*target, rect(), reduced_, reducedAt_.toPoint(), ground.color().rgb());
            drawDrag(painter);
            return;
        }
    }
    // The ground beside the page is filled in bands of a few rows: the painter spreads a taller fill
    // over the thread pool and waits for it, which on a busy machine costs more than the fill.
    for (const QRect& r : QRegion(rect()).subtracted(QRegion(page)))
        for (int y = r.top(); y <= r.bottom(); y += kGroundBandRows)
            painter.fillRect(QRect(r.left(), y, r.width(), std::min(kGroundBandRows, r.bottom() + 1 - y)), ground);
    if (HasImage()) drawPage(painter, m);
    drawDrag(painter);
}

void ImageView::drawDrag(QPainter& painter)
{
    if (!dragging_) return;
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.drawRect(QRectF(dragFrom_, dragTo_).normalized());
}

void ImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (HasImage()) setRegion(RegionAfterResize(region_, image_.size(), event->size(), FitMode(fitMode_)));
    updateScrollBars();
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(event->button(), event->position().toPoint());
    if (event->button() == Qt::LeftButton && HasImage()) {
        dragging_ = true;
        dragFrom_ = dragTo_ = event->position();
    }
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove();
    if (dragging_) {
        dragTo_ = event->position();
        update();
    }
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    dragTo_ = event->position();
    update();
    const QRect zoom = ZoomRectFromDrag(dragFrom_, dragTo_, mapping(), image_.size());
    if (zoom.isEmpty()) return;
    const int left = zoom.left(), top = zoom.top();
    const int right = left + zoom.width(), bottom = top + zoom.height();
    setRegion(QRectF(zoom));
    emit ZoomRect(left, top, right, bottom);
}

} // namespace qf::imaging
