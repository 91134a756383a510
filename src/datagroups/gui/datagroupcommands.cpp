// The Manage Data Groups command: the data group list under the frame's administration rule.
#include "datagroups/gui/datagroupcommands.h"
#include "core/commandhost.h"
#include "datagroups/gui/frmDataGroups.h"

namespace qf {

DataGroupCommands::DataGroupCommands(CommandHost& host, QWidget* window)
    : host_(host),
      window_(window)
{
    host_.SetCommandHandler(MainCommand::mnuAdminManageDG, [this](int) { mnuAdminManageDG_Click(); });
}

DataGroupCommands::~DataGroupCommands() { host_.SetCommandHandler(MainCommand::mnuAdminManageDG, {}); }

void DataGroupCommands::mnuAdminManageDG_Click()
{
    host_.RunAdministrationDialog([this] {
        frmDataGroups list(window_);
        list.exec();
    });
}

std::unique_ptr<DataGroupCommands> InstallDataGroupCommands(CommandHost& host, QWidget* window)
{
    return std::make_unique<DataGroupCommands>(host, window);
}

} // namespace qf
