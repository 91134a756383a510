// Placing a window by its outer frame, the geometry the settings file keeps: the frame is the
// window manager's, and its margins are known only once the window has been shown and framed.
#pragma once
#include "core/formposition.h"
#include <QRect>

class QWidget;

namespace qf {

// Gives the window the outer frame `frame` (screen pixels). Where the margins of the window's
// frame are not known yet (not shown, or not framed yet), the window takes `frame` as its own
// size for now, and is fitted once, in its normal state, when a frame with margins comes; a window
// that never gets a frame keeps `frame` as its size.
void SetFrameGeometry(QWidget* window, const QRect& frame);

// The geometry of the screen the window is on; 1024 by 768 at the origin while it is on none.
QRect ScreenArea(const QWidget* window);

// A placement read back applied: the outer frame at its twips from the corner of the window's
// screen (SetFrameGeometry), then the window maximised when the placement says so.
void ApplyFormPlacement(QWidget* window, const FormPlacement& placement);

// The window's placement to save: its outer frame in twips from the corner of its screen, and
// its state, minimised before maximised (a minimised window that was maximised is minimised).
FormPlacement FramePlacement(const QWidget* window);

} // namespace qf
