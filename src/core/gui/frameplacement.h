// Placing a window by its outer frame, the geometry the settings file keeps: the frame is the
// window manager's, and its margins are known only once the window has been shown and framed.
#pragma once
#include <QRect>

class QWidget;

namespace qf {

// Gives the window the outer frame `frame` (screen pixels). Where the margins of the window's
// frame are not known yet (not shown, or not framed yet), the window takes `frame` as its own
// size for now, and is fitted once, in its normal state, when a frame with margins comes; a window
// that never gets a frame keeps `frame` as its size.
void SetFrameGeometry(QWidget* window, const QRect& frame);

} // namespace qf
