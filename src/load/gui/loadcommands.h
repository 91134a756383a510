// The load's commands in the main window: Administration > Load Data Group and Auto-Load Paths,
// installed through the command host.
#pragma once
#include <memory>

class QWidget;

namespace qf {

class CommandHost;

// Holds the installed handlers; they are removed when it goes.
class LoadCommands {
public:
    LoadCommands(CommandHost& host, QWidget* window);
    ~LoadCommands();
    LoadCommands(const LoadCommands&) = delete;
    LoadCommands& operator=(const LoadCommands&) = delete;

    // The global search window is unloaded first (a load may change what it lists), then the
    // load dialog is shown modally; afterwards the window shows the project panel, since the load
    // may have made projects and replaced their definitions.
    void mnuAdminLoadDG_Click();
    // The list of watched folders, shown modally (the command host holds the idle timer meanwhile).
    void mnuAdminAutoLoad_Click();

private:
    CommandHost& host_;
    QWidget* window_;
};

std::unique_ptr<LoadCommands> InstallLoadCommands(CommandHost& host, QWidget* window);

} // namespace qf
