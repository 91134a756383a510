// The program's own windows for the start-up sequence: what start-up shows, asks and opens.
// The main window outlives start-up; it deletes itself when it closes.
#include "app/gui/startupwindows.h"
#include "app/gui/frmAdminPassword.h"
#include "app/gui/frmLogin.h"
#include "app/gui/frmSplash.h"
#include "app/main/gui/frmMain.h"
#include "core/gui/centerform.h"
#include <QApplication>

namespace qf {

ProgramStartupWindows::ProgramStartupWindows() = default;

ProgramStartupWindows::~ProgramStartupWindows()
{
    if (waitCursor_) QApplication::restoreOverrideCursor();
}

void ProgramStartupWindows::loadSplash(bool show)
{
    splash_ = std::make_unique<frmSplash>();
    CenterForm(splash_.get());
    if (show) splash_->show();
}

void ProgramStartupWindows::setSplashStatus(const QString& text)
{
    if (splash_) splash_->SetStatus(text);
}

void ProgramStartupWindows::unloadSplash() { splash_.reset(); }

std::optional<QString> ProgramStartupWindows::askAdminPassword()
{
    return frmAdminPassword::Ask(splash_ && splash_->isVisible() ? splash_.get() : nullptr);
}

bool ProgramStartupWindows::showLoginDialog()
{
    return ShowLoginDialog(splash_ && splash_->isVisible() ? splash_.get() : nullptr);
}

void ProgramStartupWindows::setWaitCursor(bool on)
{
    if (on == waitCursor_) return;
    waitCursor_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ProgramStartupWindows::loadMainWindow(bool minimised)
{
    main_ = new frmMain();
    main_->setAttribute(Qt::WA_DeleteOnClose);
    if (minimised)
        main_->showMinimized();
    else
        main_->show();
    // The hourglass of start-up stays until the main window is up.
    setWaitCursor(false);
}

MainWindowHost* ProgramStartupWindows::mainWindow() const { return main_.data(); }

void ProgramStartupWindows::unloadMainWindow()
{
    if (main_) main_->close();
}

} // namespace qf
