// The controls of the main window's panels as every part of the window builds them: each with
// its given name, and the command buttons at the one size they were designed for.
#pragma once
#include <QString>

class QPushButton;
class QWidget;

namespace qf {

// The object given its name (its objectName), so that tests and screen readers find it.
template <typename T>
T* Named(T* object, const QString& name)
{
    object->setObjectName(name);
    return object;
}

// A panel's command button: 1215 by 375 twips whatever its caption, as the layout only moves
// buttons. Where this system's font is wider than the one the buttons were drawn with, the
// caption is set smaller rather than cut off.
QPushButton* MakePanelButton(QWidget* parent, const QString& name, const QString& caption);

} // namespace qf
