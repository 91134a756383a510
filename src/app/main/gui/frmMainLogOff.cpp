// The main window's log-off: the open project and document closed, the closing steps run with
// the window kept open, a new login, and the window loaded again for the user now logged in.
#include "app/gui/frmLogin.h"
#include "app/main/gui/frmMain.h"
#include "core/gui/formsupport.h"
#include <QTimer>

namespace qf {

void frmMain::mnuViewLogOff_Click()
{
    ResetIdleCount();
    Timer->stop();
    // The project is closed before the closing steps, so none of its search view is saved; the
    // document view is emptied by the load after the login.
    CloseProject();
    ShowPnlProj();
    Form_Unload();

    // Until a login succeeds the user who logged off stays current.
    if (!ShowLoginDialog(this)) {
        // The window closes (its closing steps run once more) and the program ends.
        mnuViewExit_Click();
        return;
    }
    ShowHourglass();
    // The window is set up again for the new user: outline, menus (the Administration menu
    // only for an administrator), toolbar, and the placement just saved.
    Form_Load();
    Timer->start();
    ShowDefaultPointer();
}

} // namespace qf
