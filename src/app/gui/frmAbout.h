// The About window of the Help menu: product name, version, revision, notice and warning, and OK
// (also Enter, Esc and the close box) that hides it.
#pragma once
#include "core/gui/programdialog.h"

class QFrame;
class QLabel;
class QPushButton;

namespace qf {

class frmAbout : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picture;
    QLabel* lblApp;
    QLabel* lblVer;
    QLabel* lblRev;
    QLabel* lblNotice;
    QLabel* lblWarning;
    QFrame* Line1;
    QPushButton* btnOK;

public slots:
    void btnOK_Click();
    // Esc and the close box, like OK.
    void reject() override;

protected:
private:
};

// What the Help menu's About item does with the window: shows the hourglass, builds the window,
// shows it modally, discards it and restores the default pointer. The menu handler adds the main
// window's own part (the idle timer).
void ShowAbout(QWidget* owner);

} // namespace qf
