// A subsystem's part of the main window as the frame runs it: the frame calls each registered part
// at the same moments and never reaches into the part's controls itself.
#pragma once
#include "core/commands.h"
#include <QString>
#include <functional>
#include <vector>

class QPushButton;
class QWidget;

namespace qf {

// A button of a part and the command it runs when clicked.
struct PartButton {
    enum class Rule {
        Ready,  // usable whenever its command is installed
        Rights, // follows the rights once a project is opened (ApplyRights)
    };
    QPushButton* button;
    MainCommand command;
    Rule rule;
};

class MainWindowPart {
public:
    virtual ~MainWindowPart() = default;
    // The part's buttons that run commands; the window connects and enables them by their rule.
    virtual std::vector<PartButton> CommandButtons() const { return {}; }
    // Connects `activity` to the signals of the part's controls that count as the user at work
    // (the idle count starts again).
    virtual void WatchActivity(const std::function<void()>& /*activity*/) {}
    // When the window is loaded, and loaded again after a log-off: the part's state as at its start.
    virtual void ResetState() {}
    // When the window is set up, after its menus and placement: the part's controls from the settings.
    virtual void SetUp() {}
    // A panel (a MainPanel) came to the front, once the window has switched its own menu entries
    // and tools for it (the document view's all on, a list panel's off): the part's entries as
    // the rights leave them.
    virtual void PanelShown(int /*panel*/) {}
    // The document view was fitted to the kind of page shown (a ViewType code, the argument of
    // the host's ViewStuffEnable), after the window's own menu entries and tools.
    virtual void PageKindShown(int /*viewType*/) {}
    // While that panel is in front: the button Enter presses and the control that takes the focus;
    // nullptr where the panel is not this part's.
    virtual QPushButton* DefaultButton(int /*panel*/) const { return nullptr; }
    virtual QWidget* FocusControl(int /*panel*/) const { return nullptr; }
    // The user's rights in the open project applied to the part's own controls, each switched
    // through `enable`, which also keeps a control off while its command is not installed.
    using Enabler = std::function<void(QWidget* control, bool on)>;
    virtual void ApplyRights(const QString& /*rights*/, bool /*admin*/, const Enabler& /*enable*/) {}
    // True while a long job of the part runs (a print job): the keys and tools that would disturb
    // it are refused and the idle log-off waits.
    virtual bool JobRuns() const { return false; }
    // The element `index` of the part's control array `array` ("txtIDFrom") that the layout
    // places, for controls that come and go (nullptr where the part has no such element), and the
    // part's own follow-up once the layout pass has placed the controls.
    virtual QWidget* LaidControl(QStringView /*array*/, int /*index*/) const { return nullptr; }
    virtual void Laid() {}
    // The rows of controls that the layout places for the part (the criteria rows), in order: true
    // for a range row, whose "to" label and To box share the width with its From box. Empty where
    // the part has none.
    virtual std::vector<bool> LaidRangeRows() const { return {}; }
    // The window was minimised: nothing of the part may stay on the screen (a floating palette).
    virtual void WindowMinimized() {}
    // Whether a click on this button of the part counts as the user at work; false for a button
    // that only hands the document to another program.
    virtual bool ClickIsActivity(const QWidget* /*button*/) const { return true; }
    // Whether the part's control `widget` getting the focus counts as the user at work (an entry
    // box of the search criteria).
    virtual bool FocusIsActivity(const QWidget* /*widget*/) const { return false; }
    // Whether the part's own control `receiver` takes the typed keys itself (an editor inside it),
    // so the window's key handling leaves them alone.
    virtual bool TakesTyping(const QWidget* /*receiver*/) const { return false; }
};

} // namespace qf
