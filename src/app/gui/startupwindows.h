// The program's own windows for the start-up sequence: the splash window, the initial password
// dialog, the login dialog and the main window.
#pragma once
#include "app/main/gui/mainhost.h"
#include "app/startup.h"
#include <QPointer>
#include <memory>

namespace qf {

class frmMain;
class frmSplash;

class ProgramStartupWindows final : public StartupWindows {
public:
    ProgramStartupWindows();
    ~ProgramStartupWindows() override;

    void loadSplash(bool show) override;
    void setSplashStatus(const QString& text) override;
    void unloadSplash() override;
    std::optional<QString> askAdminPassword() override;
    bool showLoginDialog() override;
    void setWaitCursor(bool on) override;
    void loadMainWindow(bool minimised) override;
    void unloadMainWindow() override;

    // The main window once loaded; null before and after it (it deletes itself when it closes).
    MainWindowHost* mainWindow() const;

private:
    std::unique_ptr<frmSplash> splash_;
    QPointer<frmMain> main_;
    bool waitCursor_ = false;
};

} // namespace qf
