// The base of the program's modal dialogs: the dialog frame, fixed-size unless a dialog asks for
// another, and the default pointer brought back when the dialog is activated, at its first
// activation, at each or never.
#pragma once
#include <QDialog>
#include <utility>

namespace qf {

class ProgramDialog : public QDialog {
    Q_OBJECT
public:
    // FirstActivation: a message box shown over the dialog reactivates it without any effect.
    // Never: the pointer stays as the dialog's caller left it.
    enum class PointerReset { FirstActivation, EveryActivation, Never };
    // The frame of a fixed-size dialog with a title and a close box only: the window manager is
    // told to offer no minimise or maximise buttons.
    static constexpr Qt::WindowFlags kFixedSizeFrame =
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    explicit ProgramDialog(QWidget* parent, PointerReset reset = PointerReset::FirstActivation,
                           Qt::WindowFlags flags = kFixedSizeFrame);

protected:
    // Runs at the dialog's first activation, after the default pointer is back (unless Never).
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
