// The shared dialog base: its frame flags and the pointer reset at activation; and the scope that
// shows the hourglass while a dialog or a long step runs.
#include "core/gui/programdialog.h"
#include "core/gui/formsupport.h"
#include <QEvent>

namespace qf {

ProgramDialog::ProgramDialog(QWidget* parent, PointerReset reset, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      reset_(reset)
{}

void ProgramDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        const bool first = !activated_;
        activated_ = true;
        if ((first && reset_ != PointerReset::Never) || reset_ == PointerReset::EveryActivation) ShowDefaultPointer();
        if (first) Form_Activate();
    }
    QDialog::changeEvent(event);
}

HourglassScope::HourglassScope(AtEnd atEnd)
    : hourglassAtEnd_(atEnd == AtEnd::PointerBefore && IsHourglass())
{
    ShowHourglass();
}

HourglassScope::~HourglassScope() { SetHourglass(hourglassAtEnd_); }

} // namespace qf
