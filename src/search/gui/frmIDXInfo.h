// The "Index Information" window: one document's number, index values and data group in a
// scrolled text box, shown modally by the result grid's Show Index Fields and by the viewer.
#pragma once
#include "core/gui/programdialog.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace qf {

// The caller makes it, puts the text into txtInfo, shows it modally and discards it. Close (also
// Enter, Esc and the close box) shows the hourglass and hides the window; the window's activation
// brings the default pointer back.
class frmIDXInfo : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmIDXInfo(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QPlainTextEdit* txtInfo = nullptr;
    QPushButton* btnClose = nullptr;

    void btnClose_Click();

protected:
    void reject() override; // Esc and the close box
};

// The hourglass, the window made with `text` (lines ending in CR LF) in txtInfo and shown modally
// over `parent`, discarded, and the default pointer.
void ShowIndexInformation(const QString& text, QWidget* parent);

} // namespace qf
