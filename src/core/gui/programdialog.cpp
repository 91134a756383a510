// The shared dialog base: its frame flags and the pointer reset at activation; and the scope that
// shows the hourglass while a dialog or a long step runs.
#include "core/gui/programdialog.h"
#include "core/gui/formsupport.h"
#include <QEvent>
#include <QTimer>

namespace qf {

ProgramDialog::ProgramDialog(QWidget* parent, PointerReset reset)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      reset_(reset)
{}

void ProgramDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        const bool first = !activated_;
        activated_ = true;
        if (first || reset_ == PointerReset::EveryActivation) ShowDefaultPointer();
        if (first) Form_Activate();
    }
    QDialog::changeEvent(event);
}

HourglassScope::HourglassScope(QTimer* paused)
    : paused_(paused)
{
    ShowHourglass();
    if (paused_) {
        wasRunning_ = paused_->isActive();
        paused_->stop();
    }
}

HourglassScope::~HourglassScope()
{
    ShowDefaultPointer();
    if (paused_ && wasRunning_) paused_->start();
}

} // namespace qf
