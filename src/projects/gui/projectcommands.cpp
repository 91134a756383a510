// The Manage Projects command: the shown project closed, the project window, the project panel.
#include "projects/gui/projectcommands.h"
#include "core/commandhost.h"
#include "projects/gui/frmProjects.h"

namespace qf {

// Connects the Manage Projects command to its window. The handler captures this object, so the
// destructor replaces it with an empty one; the host must outlive the object.
ProjectCommands::ProjectCommands(CommandHost& host, QWidget* window)
    : host_(host),
      window_(window)
{
    host_.SetCommandHandler(MainCommand::mnuAdminManageProj, [this](int) { mnuAdminManageProj_Click(); });
}

ProjectCommands::~ProjectCommands() { host_.SetCommandHandler(MainCommand::mnuAdminManageProj, {}); }

void ProjectCommands::mnuAdminManageProj_Click()
{
    host_.RunAdministrationDialog([this] {
        // Closed first, because the window can edit or purge the very project being shown.
        host_.CloseShownProject();
        frmProjects window(window_);
        window.exec();
    });
}

std::unique_ptr<ProjectCommands> InstallProjectCommands(CommandHost& host, QWidget* window)
{
    return std::make_unique<ProjectCommands>(host, window);
}

} // namespace qf
