// Document editing in the main window: the results panel's Attach, Delete and Doc. Security
// buttons, and the document view's Alter and Delete operations that the View menu's commands call.
#pragma once
#include "core/commands.h"
#include "core/gui/mainwindowpart.h"
#include "viewer/viewentries.h"
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QWidget;

namespace qf {

class CommandHost;
class ResultsPanel;

// What the editing commands use of the main window.
struct EditParts {
    QWidget* window = nullptr;               // the owner of the dialogs
    ResultsPanel* results = nullptr;         // the result grid and its hit count
    QLabel* lblInfo = nullptr;               // the status bar's information line
    std::function<void()> clearDocumentView; // the document view emptied (ClearDocumentDisplay)
    // Whether a menu entry, named as the window names it, is enabled and visible.
    std::function<bool(ViewEntry)> entryAvailable;
    // Enables or disables an entry with its tool (the window's SetEntryEnabled).
    std::function<void(ViewEntry, bool)> enableEntry;
};

// Holds the installed handlers; they are removed when it goes. As a part of the window it leaves
// the View menu's Alter and Delete entries, the popup's Delete Document and the Alter Indexes
// tool as the rights allow whenever the document view is shown.
class EditCommands : public MainWindowPart {
public:
    EditCommands(CommandHost& host, EditParts parts);
    ~EditCommands() override;
    EditCommands(const EditCommands&) = delete;
    EditCommands& operator=(const EditCommands&) = delete;

    // "A&lter Document Indexes": the shown document's values in "Alter Index Values", or for an
    // attached file in "Alter External Document" with its file; nothing without a document.
    void AlterIndexValues();
    // "Delete C&urrent Document": the shown document deleted after the question, its grid row
    // removed and the results panel in front.
    void DeleteCurrentDocument();
    void btnAttachDoc_Click();
    void btnDeleteDocs_Click();
    void btnDocSec_Click();

    void PanelShown(int panel) override;

private:
    struct EditWindow Window();
    // A View menu command run through its entry's guard.
    void ViewCommand(ViewEntry entry, void (EditCommands::*operation)());
    CommandHost& host_;
    EditParts parts_;
    std::vector<MainCommand> installed_;
};

// Installs the three buttons' handlers through the host, and the View menu's Alter and Delete
// commands (each refused while its entry is disabled or hidden, annotation editing ended first)
// where the document commands have not installed their own; registers the part with the host.
std::unique_ptr<EditCommands> InstallEditCommands(CommandHost& host, EditParts parts);

} // namespace qf
