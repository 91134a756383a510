// The output's commands installed in the main window: the View menu's printing, export, e-mail,
// index-editing and deletion commands and the results panel's batch printing and print Cancel.
#pragma once
#include "core/gui/mainwindowpart.h"
#include <functional>
#include <memory>

namespace qf {

class CommandHost;
class DocumentView;
class PrintPanel;
class ResultsPanel;
class ViewerWindow;
struct Viewer;

// What the installed commands work on; the window keeps it for as long as its controls live. As a
// part of the window it leaves the printing, export and e-mail entries and tools as the rights
// allow whenever the document view is shown.
class OutputPart : public MainWindowPart {
public:
    // The editing's operations that the View menu's Alter and Delete commands call once their
    // guards have passed.
    virtual void SetEditOperations(std::function<void()> alterIndexValues, std::function<void()> deleteCurrentDocument) = 0;
};

// Installs the output's command handlers through the host, over the viewer's state and the
// window's document view, print panel and result grid, and registers the part with the host.
std::unique_ptr<OutputPart> InstallOutputCommands(CommandHost& host, ViewerWindow& window, Viewer& viewer, DocumentView& view,
                                                  PrintPanel& panel, ResultsPanel& results);

} // namespace qf
