// The viewer's commands installed in the main window: Display, View Doc., the page and document
// moves, scaling, rotation and reset, with the image view's events, over the window's surfaces.
#pragma once
#include "core/gui/mainwindowpart.h"
#include <memory>

namespace qf {

class CommandHost;
class DocumentView;
class ResultsPanel;
class ViewerWindow;
struct Viewer;

// What the installed commands work on; the window keeps it for as long as its controls live. As a
// part of the window it leaves the annotation entries as the rights allow whenever the document
// view is shown.
class ViewerPart : public MainWindowPart {
public:
    virtual Viewer& State() = 0;
    // The document view emptied with the window's page and index lines (the host's
    // ClearDocumentDisplay), each step passed over when it fails.
    virtual void ClearDocumentDisplay() = 0;
};

// Installs the viewer's command handlers through the host, connects the image view's events and
// registers the part with the host.
std::unique_ptr<ViewerPart> InstallViewerCommands(CommandHost& host, ViewerWindow& window, DocumentView& view,
                                                  ResultsPanel& results);

} // namespace qf
