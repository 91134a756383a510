// The viewer's commands installed in the main window: Display, View Doc., the page and document
// moves, scaling, rotation and reset, with the image view's events, over the window's surfaces.
#pragma once
#include <memory>

namespace qf {

class CommandHost;
class DocumentView;
class ResultsPanel;
class ViewerWindow;
struct Viewer;

// What the installed commands work on; the window keeps it for as long as its controls live.
class ViewerPart {
public:
    virtual ~ViewerPart() = default;
    virtual Viewer& State() = 0;
    // The document view emptied with the window's page and index lines (the host's
    // ClearDocumentDisplay), each step passed over when it fails.
    virtual void ClearDocumentDisplay() = 0;
};

// Installs the viewer's command handlers through the host and connects the image view's events.
std::unique_ptr<ViewerPart> InstallViewerCommands(CommandHost& host, ViewerWindow& window, DocumentView& view,
                                                  ResultsPanel& results);

} // namespace qf
