// The projects' command in the main window: Administration > Manage Projects, installed through
// the command host.
#pragma once
#include <memory>

class QWidget;

namespace qf {

class CommandHost;

// Holds the installed handler; it is removed when it goes.
class ProjectCommands {
public:
    ProjectCommands(CommandHost& host, QWidget* window);
    ~ProjectCommands();
    ProjectCommands(const ProjectCommands&) = delete;
    ProjectCommands& operator=(const ProjectCommands&) = delete;

    // With the idle timer stopped: annotation editing ended and the shown project closed (the
    // window then reads "Select a Project"), the project window shown modally, and afterwards the
    // project panel with the outline read again.
    void mnuAdminManageProj_Click();

private:
    CommandHost& host_;
    QWidget* window_;
};

std::unique_ptr<ProjectCommands> InstallProjectCommands(CommandHost& host, QWidget* window);

} // namespace qf
