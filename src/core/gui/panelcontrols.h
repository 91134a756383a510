// The controls of the main window's panels as every part of the window builds them: each with
// its given name (Named, of formsupport.h), and the command buttons at the one size they were
// designed for.
#pragma once
#include "core/gui/formsupport.h"
#include <QString>

class QPushButton;
class QWidget;

namespace qf {

// A panel's command button: 1215 by 375 twips whatever its caption, as the layout only moves
// buttons. Where this system's font is wider than the one the buttons were drawn with, the
// caption is set smaller rather than cut off.
QPushButton* MakePanelButton(QWidget* parent, const QString& name, const QString& caption);

} // namespace qf
