// The output and editing commands of the View menu as one table: item, variants and pointer, run
// by one handler so that the menu, its pop-up, the keys and the toolbar share one guard.
#include "output/viewcommands.h"
#include <algorithm>

namespace qf {
namespace {

using Op = std::function<void()> ViewOperations::*;

struct ViewCommand {
    MainCommand command;
    ViewEntry item;
    Op image;
    Op text; // the same as image for the commands with one operation
    bool busyFirst;
    bool defaultPointerAfter;
};

constexpr ViewCommand kCommands[] = {
    {MainCommand::mnuViewPrintPage, ViewEntry::PrintPage, &ViewOperations::PrintImagePage, &ViewOperations::PrintTextPage, false,
     true},
    {MainCommand::mnuViewPrintDoc, ViewEntry::PrintDoc, &ViewOperations::PrintImageDocument, &ViewOperations::PrintTextDocument,
     false, true},
    {MainCommand::mnuViewPrintZoom, ViewEntry::PrintZoom, &ViewOperations::PrintZoomRegion, &ViewOperations::PrintSelectedText,
     false, true},
    {MainCommand::mnuViewExportDoc, ViewEntry::ExportDoc, &ViewOperations::ExportDocument, &ViewOperations::ExportDocument, true,
     true},
    {MainCommand::mnuViewEmail, ViewEntry::Email, &ViewOperations::EmailDocument, &ViewOperations::EmailDocument, false, true},
    {MainCommand::mnuViewAlterIndex, ViewEntry::AlterIndex, &ViewOperations::AlterIndexValues, &ViewOperations::AlterIndexValues,
     false, false},
    {MainCommand::mnuViewDeleteDoc, ViewEntry::DeleteDoc, &ViewOperations::DeleteCurrentDocument,
     &ViewOperations::DeleteCurrentDocument, false, true},
};

const ViewCommand* Find(MainCommand command)
{
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [command](const ViewCommand& c) { return c.command == command; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

} // namespace

bool IsViewOutputCommand(MainCommand command) { return Find(command) != nullptr; }

void RunViewCommand(MainCommand command, ViewCommandWindow& window, const ViewOperations& operations)
{
    const ViewCommand* c = Find(command);
    if (!c) return;
    window.ResetIdleCount();
    if (!window.EntryAvailable(c->item)) return;
    window.EndAnnotationEditing();
    if (c->busyFirst) window.SetBusyPointer(true);
    // The view is read now, after annotation editing ended: that may have shown the page again.
    const bool imageView = window.EntryEnabled(ViewEntry::Image);
    const std::function<void()>& operation = operations.*(imageView ? c->image : c->text);
    if (operation) operation();
    if (c->defaultPointerAfter) window.SetBusyPointer(false);
}

} // namespace qf
