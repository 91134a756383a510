// The data groups' commands in the main window: Administration > Manage Data Groups, installed
// through the command host.
#pragma once
#include <memory>

class QWidget;

namespace qf {

class CommandHost;

// Holds the installed handlers; they are removed when it goes.
class DataGroupCommands {
public:
    DataGroupCommands(CommandHost& host, QWidget* window);
    ~DataGroupCommands();
    DataGroupCommands(const DataGroupCommands&) = delete;
    DataGroupCommands& operator=(const DataGroupCommands&) = delete;

    // The data group list shown modally; afterwards the window shows the project panel, since
    // loads started from the list may have made projects.
    void mnuAdminManageDG_Click();

private:
    CommandHost& host_;
    QWidget* window_;
};

std::unique_ptr<DataGroupCommands> InstallDataGroupCommands(CommandHost& host, QWidget* window);

} // namespace qf
