// Centring a window on the screen it is on, as every dialog does when it is loaded and the main
// window does before its saved placement is applied.
#pragma once

class QWidget;

namespace qf {

// Puts the window's outer frame in the middle of its screen; a window larger than the screen
// gets a negative left or top.
void CenterForm(QWidget* form);

} // namespace qf
