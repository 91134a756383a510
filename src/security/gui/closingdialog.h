// The security windows' base: a dialog whose Esc and close box both run its Close button, which
// hides it for its opener to read and unload (the close box never unloads it).
#pragma once
#include "core/gui/programdialog.h"
#include <initializer_list>

class QCloseEvent;
class QPushButton;

namespace qf {

class ClosingDialog : public ProgramDialog {
    Q_OBJECT
public:
    using ProgramDialog::ProgramDialog;
    // Close: by default the hourglass for the opener, and the window hidden.
    virtual void btnClose_Click();

protected:
    // Lays the window out as its frame over a row of buttons at the right (Save and Close, or
    // Close alone), in a fixed size.
    void LayOutFrameOverButtons(QWidget* frame, std::initializer_list<QPushButton*> buttons, double widthTwips,
                                double heightTwips);
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace qf
