// CenterForm: the window's frame is moved to the middle of the whole screen (not the work area),
// the same screen size the placement rules of ZRB.INI are checked against.
#include "core/gui/centerform.h"
#include <QScreen>
#include <QWidget>

namespace qf {

void CenterForm(QWidget* form)
{
    const QScreen* screen = form->screen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize frame = form->frameGeometry().size();
    form->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

} // namespace qf
