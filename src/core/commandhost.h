// The command host: what a subsystem sees of the main window that runs its commands. It installs
// its handlers here, runs commands by name and asks for panels, without ever touching a widget.
#pragma once
#include "core/commands.h"
#include <QString>
#include <functional>

namespace qf {

class MainWindowPart;

// The main window's work area shows one panel at a time; CurrentPanel counts them so.
enum MainPanel : int { panelProjects = 0, panelSearch = 1, panelResults = 2, panelDocument = 3 };

// The main window implements this. A subsystem receives its own part of the window (its panel's
// controls) when the window installs it; the host itself hands out no widgets.
class CommandHost {
public:
    using CommandHandler = std::function<void(int index)>;

    virtual ~CommandHost() = default;

    // Installs (or with an empty handler removes) the handler of a command; the controls that
    // run it follow at once where they are usable whenever their command is.
    virtual void SetCommandHandler(MainCommand command, CommandHandler handler) = 0;
    virtual bool HasCommandHandler(MainCommand command) const = 0;
    // Takes a part of the window that an installer made (core/gui/mainwindowpart.h) into the
    // window's runs, after those registered before it: its buttons bound to their commands, its
    // activity watched, each of its moments called. The window runs it for as long as it keeps
    // what the installer returned.
    virtual void RegisterPart(MainWindowPart& part) = 0;
    // Runs the command's handler, if any (an administration command only for an administrator).
    // A QfError from the handler goes to ReportError: Retry runs the handler again, Abort and
    // Ignore end the command, and the caller goes on either way.
    virtual void RunCommand(MainCommand command, int index = 0) = 0;

    // The panel in front: panelProjects to panelDocument.
    virtual int CurrentPanel() const = 0;
    // Brings a panel to the front as its toolbar tool does; the document view only while a
    // document is loaded.
    virtual void ShowPanel(MainPanel panel) = 0;
    // Fits the View menu's image and text commands, the view tools and the surface in front to
    // the kind of page shown, told by the viewer's ViewType code.
    virtual void ViewStuffEnable(int ttype) = 0;
    // Ends annotation editing while it is on (Add/Edit Annotations checked), storing the page's
    // marks. Every command that replaces the page, the document or the panel, or works on the
    // stored document (printing, export, e-mail, index editing, deleting the shown document, the
    // project and document-security administration, the migration dialog), calls it first: on
    // return editing is off, the palette hidden, the page upright and its marks stored or removed,
    // unless the document has no page to annotate.
    virtual void EndAnnotationEditing() = 0;

    // What the administration windows ask of the frame.
    // Closes the shown project: annotation editing ended, the project and the document closed, the
    // caption "Select a Project", the document view emptied and the window titled with the
    // product's name. The panel in front stays.
    virtual void CloseShownProject() = 0;
    // The status bar's caption that names the open project.
    virtual void SetProjectCaption(const QString& caption) = 0;
    // Starts the idle-minute count again at 0.
    virtual void RestartIdleCount() = 0;
    // Runs an administration window the frame's way: the idle count restarted and the idle timer
    // stopped, the hourglass while `body` builds and shows its window, then the projects panel with
    // the outline read again, the idle timer running again if it ran before, the default pointer.
    virtual void RunAdministrationDialog(std::function<void()> body) = 0;
};

} // namespace qf
