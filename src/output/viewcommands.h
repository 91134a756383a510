// The document view's seven output and editing commands: each one's guard on its View menu item,
// the ending of annotation editing, the pointer, and the choice of the image or the text variant.
#pragma once
#include "core/commands.h"
#include "viewer/viewentries.h"
#include <functional>

namespace qf {

// What the commands read and change of the main window.
class ViewCommandWindow {
public:
    virtual ~ViewCommandWindow() = default;
    virtual void ResetIdleCount() = 0;
    virtual bool EntryAvailable(ViewEntry entry) const = 0; // enabled and visible
    virtual bool EntryEnabled(ViewEntry entry) const = 0;
    // Ends annotation editing (storing the page's marks) when it is on.
    virtual void EndAnnotationEditing() = 0;
    virtual void SetBusyPointer(bool busy) = 0;
};

// The operations the commands call. An empty operation does nothing.
struct ViewOperations {
    std::function<void()> PrintImagePage, PrintTextPage;
    std::function<void()> PrintImageDocument, PrintTextDocument;
    std::function<void()> PrintZoomRegion, PrintSelectedText;
    std::function<void()> ExportDocument, EmailDocument, AlterIndexValues, DeleteCurrentDocument;
};

// The seven commands (mnuViewPrintPage to mnuViewDeleteDoc); true for them.
bool IsViewOutputCommand(MainCommand command);

// Runs one of the seven commands: the idle count back to 0 whatever follows; nothing more unless
// the command's View item is enabled and visible; annotation editing ended; the hourglass for
// Export; the image variant of a print command while the Image sub-menu is enabled, else the
// text variant; the default pointer afterwards for every command but Alter. The idle timer is the
// window's: it stops the timer around the commands that open dialogs or run long.
void RunViewCommand(MainCommand command, ViewCommandWindow& window, const ViewOperations& operations);

} // namespace qf
