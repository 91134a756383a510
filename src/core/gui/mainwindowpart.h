// A subsystem's part of the main window as the frame runs it: the frame calls each registered part
// at the same moments and never reaches into the part's controls itself.
#pragma once

class QPushButton;
class QWidget;

namespace qf {

class MainWindowPart {
public:
    virtual ~MainWindowPart() = default;
    // When the window is loaded, and loaded again after a log-off: the part's state as at its start.
    virtual void ResetState() {}
    // When the window is set up, after its menus and placement: the part's controls from the settings.
    virtual void SetUp() {}
    // A panel (a MainPanel) came to the front.
    virtual void PanelShown(int /*panel*/) {}
    // While that panel is in front: the button Enter presses and the control that takes the focus;
    // nullptr where the panel is not this part's.
    virtual QPushButton* DefaultButton(int /*panel*/) const { return nullptr; }
    virtual QWidget* FocusControl(int /*panel*/) const { return nullptr; }
};

} // namespace qf
