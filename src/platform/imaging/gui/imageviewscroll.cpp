// Moving a page larger than the view: a scroll bar along the right or bottom edge while the fitted
// page overflows that way, the wheel (Shift for across) and the arrow keys, all moving the region.
#include "platform/imaging/gui/imageview.h"
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <cmath>

namespace qf::imaging {

void ImageView::updateScrollBars()
{
    const QSizeF page = image_.size();
    const int thickness = vScroll_->sizeHint().width();
    // A bar's range covers every position the region can take along its side (none when the page
    // fits that way); it is shown while the page is fitted to the other side and overflows this
    // one, as after W. A region zoomed to moves as well, by the wheel and the keys, bars hidden.
    const auto set = [&](QScrollBar* bar, double start, double length, double total, bool otherSpans) {
        const bool movable = HasImage() && length > 0 && length < total - 0.5;
        const QSignalBlocker quiet(bar);
        bar->setRange(0, movable ? int(std::ceil(total - length)) : 0);
        bar->setVisible(movable && otherSpans);
        if (!movable) return;
        bar->setPageStep(std::max(1, int(length)));
        bar->setSingleStep(std::max(1, int(length / 10)));
        bar->setValue(int(std::lround(start)));
    };
    const bool spansWidth = region_.left() <= 0.5 && region_.right() >= page.width() - 0.5;
    const bool spansHeight = region_.top() <= 0.5 && region_.bottom() >= page.height() - 0.5;
    set(vScroll_, region_.top(), region_.height(), page.height(), spansWidth);
    set(hScroll_, region_.left(), region_.width(), page.width(), spansHeight);
    const int corner = vScroll_->isVisible() && hScroll_->isVisible() ? thickness : 0;
    vScroll_->setGeometry(width() - thickness, 0, thickness, height() - corner);
    hScroll_->setGeometry(0, height() - thickness, width() - corner, thickness);
}

void ImageView::scrollTo(Qt::Orientation orientation, int value)
{
    QRectF r = region_;
    if (orientation == Qt::Vertical)
        r.moveTop(value);
    else
        r.moveLeft(value);
    setRegion(r);
}

void ImageView::wheelEvent(QWheelEvent* event)
{
    // A notch (120) moves three steps; with Shift, or a sideways wheel, the page moves across.
    QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ShiftModifier) delta = QPoint(delta.y(), delta.x());
    bool moved = false;
    for (QScrollBar* bar : {vScroll_, hScroll_}) {
        const int d = bar == vScroll_ ? delta.y() : delta.x();
        if (d == 0 || bar->maximum() == 0) continue;
        bar->setValue(bar->value() - int(std::lround(d / 120.0 * 3 * bar->singleStep())));
        moved = true;
    }
    event->setAccepted(moved);
}

void ImageView::keyPressEvent(QKeyEvent* event)
{
    struct Arrow {
        int key;
        QScrollBar* bar;
        QAbstractSlider::SliderAction action;
    };
    const Arrow arrows[] = {{Qt::Key_Up, vScroll_, QAbstractSlider::SliderSingleStepSub},
                            {Qt::Key_Down, vScroll_, QAbstractSlider::SliderSingleStepAdd},
                            {Qt::Key_Left, hScroll_, QAbstractSlider::SliderSingleStepSub},
                            {Qt::Key_Right, hScroll_, QAbstractSlider::SliderSingleStepAdd}};
    for (const Arrow& a : arrows) {
        if (event->key() != a.key || event->modifiers() & ~Qt::KeypadModifier) continue;
        if (a.bar->maximum() > 0) {
            a.bar->triggerAction(a.action);
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace qf::imaging
