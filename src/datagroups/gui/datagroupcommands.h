// The data groups' commands in the main window: Administration > Manage Data Groups, the results
// panel's Migrate button and Options > Migrate Information, installed through the command host.
#pragma once
#include "output/gui/editcommands.h"
#include <memory>

namespace qf {

class CommandHost;

// Holds the installed handlers; they are removed when it goes.
class DataGroupCommands {
public:
    DataGroupCommands(CommandHost& host, EditParts parts);
    ~DataGroupCommands();
    DataGroupCommands(const DataGroupCommands&) = delete;
    DataGroupCommands& operator=(const DataGroupCommands&) = delete;

    // The data group list shown modally; afterwards the window shows the project panel, since
    // loads started from the list may have made projects.
    void mnuAdminManageDG_Click();
    // The documents of the selected result rows tagged for migration.
    void btnMigrate_Click();
    // The migration list, with no project open while it is shown; when nothing waits to be
    // migrated, a message and the project put back, the window's panel kept.
    void mnuOptionsMigrate_Click();

private:
    CommandHost& host_;
    EditParts parts_;
};

std::unique_ptr<DataGroupCommands> InstallDataGroupCommands(CommandHost& host, EditParts parts);

} // namespace qf
