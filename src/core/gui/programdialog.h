// The base of the program's modal dialogs: the fixed-size dialog frame they all share, and the
// default pointer brought back when the dialog is activated, at its first activation or at each.
#pragma once
#include <QDialog>
#include <utility>

namespace qf {

class ProgramDialog : public QDialog {
    Q_OBJECT
public:
    // FirstActivation: a message box shown over the dialog reactivates it without any effect.
    enum class PointerReset { FirstActivation, EveryActivation };
    explicit ProgramDialog(QWidget* parent, PointerReset reset = PointerReset::FirstActivation);

protected:
    // Runs at the dialog's first activation, after the default pointer is back.
    virtual void Form_Activate() {}
    void changeEvent(QEvent* event) override;

private:
    PointerReset reset_;
    bool activated_ = false;
};

// The hourglass for the life of the scope. At the end the default pointer is shown, or with
// AtEnd::PointerBefore the pointer that was there when the scope began (the hourglass a caller
// showed stays).
class HourglassScope {
public:
    enum class AtEnd { DefaultPointer, PointerBefore };
    explicit HourglassScope(AtEnd atEnd = AtEnd::DefaultPointer);
    ~HourglassScope();
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;

private:
    bool hourglassAtEnd_;
};

// How the program shows a dialog from a menu: the hourglass while it is built, the dialog shown
// modally (its activation brings the default pointer back), discarded, and the default pointer.
template <class Dialog, class... Args>
void ShowModalDialog(Args&&... args)
{
    HourglassScope busy;
    Dialog dialog(std::forward<Args>(args)...);
    dialog.exec();
}

} // namespace qf
