// Setting a window's outer frame. Under a window manager the frame comes after show(), when the
// manager has taken the window in; the window is fitted on the first of its events that finds it
// framed, so that a placement read back is the placement that was saved.
#include "core/gui/frameplacement.h"
#include "core/gui/formsupport.h"
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace qf {
namespace {

// The frame's margins around the window; null while the window has none (or none known yet).
QMargins FrameMargins(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Moves and sizes the window so that its frame, with these margins, covers `frame`.
void Fit(QWidget* window, const QRect& frame, const QMargins& margins)
{
    window->resize(frame.size().shrunkBy(margins));
    window->move(frame.topLeft()); // a window's position is its frame's
}

// Waits on the window's events for its frame and fits the window to `frame` then.
class PendingFrame final : public QObject {
public:
    PendingFrame(QWidget* window, const QRect& frame)
        : QObject(window),
          window_(window),
          frame_(frame)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && !fitted_ && Framed(event->type())) {
            fitted_ = true; // before fitting: the fitting raises events of its own
            Fit(window_, frame_, FrameMargins(window_));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The events after which a window manager's frame can first be known.
    bool Framed(QEvent::Type type) const
    {
        switch (type) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate: break;
        default: return false;
        }
        // Maximised, minimised or full screen, the frame says nothing of the normal placement.
        return window_->isVisible() && window_->windowState() == Qt::WindowNoState && !FrameMargins(window_).isNull();
    }

    QWidget* window_;
    QRect frame_;
    bool fitted_ = false;
};

} // namespace

void SetFrameGeometry(QWidget* window, const QRect& frame)
{
    // A placement set again replaces the one still waiting for the frame.
    const QObjectList children = window->children(); // a copy: deleting changes the list
    for (QObject* child : children)
        if (auto* pending = dynamic_cast<PendingFrame*>(child)) delete pending;
    const QMargins margins = FrameMargins(window);
    Fit(window, frame, margins);
    if (margins.isNull()) new PendingFrame(window, frame);
}

QRect ScreenArea(const QWidget* window) { return window->screen() ? window->screen()->geometry() : QRect(0, 0, 1024, 768); }

void ApplyFormPlacement(QWidget* window, const FormPlacement& placement)
{
    const QRect screen = ScreenArea(window);
    SetFrameGeometry(window,
                     QRect(screen.x() + TwipsX(window, placement.left), screen.y() + TwipsY(window, placement.top),
                           TwipsX(window, placement.width), TwipsY(window, placement.height)));
    if (placement.windowState == kFormMaximized) window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

FormPlacement FramePlacement(const QWidget* window)
{
    FormPlacement placement;
    if (window->isMinimized())
        placement.windowState = kFormMinimized;
    else if (window->isMaximized())
        placement.windowState = kFormMaximized;
    const QRect frame = window->frameGeometry();
    const QPoint origin = ScreenArea(window).topLeft();
    placement.left = PixelsToTwipsX(window, frame.x() - origin.x());
    placement.top = PixelsToTwipsY(window, frame.y() - origin.y());
    placement.width = PixelsToTwipsX(window, frame.width());
    placement.height = PixelsToTwipsY(window, frame.height());
    return placement;
}

} // namespace qf
