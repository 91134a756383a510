// The two security commands: the users and groups window, and the document security levels.
#include "security/gui/securitycommands.h"
#include "core/commandhost.h"
#include "core/gui/formsupport.h"
#include "core/gui/programdialog.h"
#include "security/gui/frmDocSec.h"
#include "security/gui/frmUsers.h"

namespace qf {

SecurityCommands::SecurityCommands(CommandHost& host, QWidget* window)
    : host_(host),
      window_(window)
{
    host_.SetCommandHandler(MainCommand::mnuAdminManageSecurity, [this](int) { mnuAdminManageSecurity_Click(); });
    host_.SetCommandHandler(MainCommand::mnuAdminManageDocSec, [this](int) { mnuAdminManageDocSec_Click(); });
}

SecurityCommands::~SecurityCommands()
{
    host_.SetCommandHandler(MainCommand::mnuAdminManageSecurity, {});
    host_.SetCommandHandler(MainCommand::mnuAdminManageDocSec, {});
}

void SecurityCommands::mnuAdminManageSecurity_Click()
{
    host_.RestartIdleCount();
    ShowSecurityWindow(window_);
}

void SecurityCommands::mnuAdminManageDocSec_Click()
{
    host_.RunAdministrationDialog([this] {
        // A level may change what the open project shows: no project and no document stay current.
        host_.CloseShownProject();
        ShowDocSecWindow(window_);
        host_.CloseShownProject();
    });
}

std::unique_ptr<SecurityCommands> InstallSecurityCommands(CommandHost& host, QWidget* window)
{
    return std::make_unique<SecurityCommands>(host, window);
}

} // namespace qf
