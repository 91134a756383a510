// The Load Data Group command: the global search unloaded, the load dialog, the project panel.
#include "load/gui/loadcommands.h"
#include "core/commandhost.h"
#include "load/gui/frmLoadDG.h"

namespace qf {

LoadCommands::LoadCommands(CommandHost& host, QWidget* window)
    : host_(host),
      window_(window)
{
    host_.SetCommandHandler(MainCommand::mnuAdminLoadDG, [this](int) { mnuAdminLoadDG_Click(); });
}

LoadCommands::~LoadCommands() { host_.SetCommandHandler(MainCommand::mnuAdminLoadDG, {}); }

void LoadCommands::mnuAdminLoadDG_Click()
{
    host_.RunAdministrationDialog([this] {
        host_.RunCommand(MainCommand::UnloadGlobalSearch);
        ShowLoadDataGroup(window_);
    });
}

std::unique_ptr<LoadCommands> InstallLoadCommands(CommandHost& host, QWidget* window)
{
    return std::make_unique<LoadCommands>(host, window);
}

} // namespace qf
