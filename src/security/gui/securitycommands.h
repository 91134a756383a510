// The security's commands in the main window: Administration > Manage System Security and
// Manage Document Security, installed through the command host.
#pragma once
#include <memory>

class QWidget;

namespace qf {

class CommandHost;

// Holds the installed handlers; they are removed when it goes.
class SecurityCommands {
public:
    SecurityCommands(CommandHost& host, QWidget* window);
    ~SecurityCommands();
    SecurityCommands(const SecurityCommands&) = delete;
    SecurityCommands& operator=(const SecurityCommands&) = delete;

    // The users and groups window; the shown panel and the current project stay as they are.
    void mnuAdminManageSecurity_Click();
    // The levels window, with no project and no document current before and after it; then the
    // project panel.
    void mnuAdminManageDocSec_Click();

private:
    CommandHost& host_;
    QWidget* window_;
};

std::unique_ptr<SecurityCommands> InstallSecurityCommands(CommandHost& host, QWidget* window);

} // namespace qf
