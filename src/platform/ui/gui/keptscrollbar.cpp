// The kept scroll bar: the style paints the bar into a picture once for each look it takes, and
// the picture is drawn as long as the bar's state, size, palette and style stay as they were.
#include "platform/ui/gui/keptscrollbar.h"
#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace qf::ui {

KeptScrollBar::KeptScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{}

bool KeptScrollBar::Keepable() const { return !underMouse() && !isSliderDown() && QApplication::mouseButtons() == Qt::NoButton; }

bool KeptScrollBar::KeptShows(const QStyleOptionSlider& now) const
{
    const QStyleOptionSlider& was = keptOption_;
    return !kept_.isNull() && keptStyle_ == style() && keptPalette_ == palette().cacheKey() &&
        kept_.devicePixelRatio() == devicePixelRatioF() && now.rect == was.rect && now.state == was.state &&
        now.direction == was.direction && now.orientation == was.orientation && now.minimum == was.minimum &&
        now.maximum == was.maximum && now.sliderPosition == was.sliderPosition && now.sliderValue == was.sliderValue &&
        now.pageStep == was.pageStep && now.singleStep == was.singleStep && now.upsideDown == was.upsideDown &&
        now.subControls == was.subControls && now.activeSubControls == was.activeSubControls;
}

void KeptScrollBar::paintEvent(QPaintEvent* event)
{
    if (!Keepable()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider now;
    initStyleOption(&now);
    if (!KeptShows(now)) {
        const qreal ratio = devicePixelRatioF();
        kept_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        kept_.setDevicePixelRatio(ratio);
        kept_.fill(Qt::transparent);
        // What the bar paints itself, into the picture: every part, none hovered or pressed.
        QStyleOptionSlider all = now;
        all.subControls = QStyle::SC_All;
        all.activeSubControls = QStyle::SC_None;
        QPainter into(&kept_);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &all, &into, this);
        keptOption_ = now;
        keptPalette_ = palette().cacheKey();
        keptStyle_ = style();
    }
    QPainter(this).drawImage(QPoint(0, 0), kept_);
}

} // namespace qf::ui
