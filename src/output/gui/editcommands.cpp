// The editing commands of the main window: the result grid seen as rows for the widget-free
// walks, and each command's dialog shown modally, read and discarded.
#include "output/gui/editcommands.h"
#include "core/cleardocument.h"
#include "core/commandhost.h"
#include "core/gui/formsupport.h"
#include "core/gui/programdialog.h"
#include "core/numbers.h"
#include "core/session.h"
#include "output/attach.h"
#include "output/deletedoc.h"
#include "output/docsecurity.h"
#include "output/gui/frmAlterIndex.h"
#include "output/gui/frmAttach.h"
#include "output/gui/frmDocSecSelect.h"
#include "output/gui/gridrows.h"
#include "output/gui/indexentrypanel.h"
#include "platform/grid/gui/grid.h"
#include "search/gui/resultspanel.h"
#include "viewer/documentrights.h"
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qf {

// Connects the main window's editing commands to the dialogs and functions that carry them out. A
// command reaches its method through a handler set in the host, and the View menu's commands first
// pass the guard in ViewCommand. Deleting and setting security wrap the result grid in a GridRows
// and pass it on with the callbacks of an EditWindow, while altering and attaching run a modal
// dialog built on the stack. The constructor notes which handlers it sets, and the destructor
// clears those.
EditCommands::EditCommands(CommandHost& host, EditParts parts)
    : host_(host),
      parts_(std::move(parts))
{
    // Each command set here is also recorded, so that the destructor clears exactly the handlers
    // this object installed.
    const auto install = [this](MainCommand command, CommandHost::CommandHandler handler) {
        host_.SetCommandHandler(command, std::move(handler));
        installed_.push_back(command);
    };
    install(MainCommand::btnAttachDoc, [this](int) { btnAttachDoc_Click(); });
    install(MainCommand::btnDeleteDocs, [this](int) { btnDeleteDocs_Click(); });
    install(MainCommand::btnDocSec, [this](int) { btnDocSec_Click(); });
    // A command that already has a handler keeps it and is not recorded, so the destructor does
    // not clear a handler that belongs to another part.
    if (!host_.HasCommandHandler(MainCommand::mnuViewAlterIndex))
        install(MainCommand::mnuViewAlterIndex,
                [this](int) { ViewCommand(ViewEntry::AlterIndex, &EditCommands::AlterIndexValues); });
    if (!host_.HasCommandHandler(MainCommand::mnuViewDeleteDoc))
        install(MainCommand::mnuViewDeleteDoc,
                [this](int) { ViewCommand(ViewEntry::DeleteDoc, &EditCommands::DeleteCurrentDocument); });
}

EditCommands::~EditCommands()
{
    for (MainCommand command : installed_) host_.SetCommandHandler(command, {});
}

void EditCommands::PanelShown(int panel)
{
    // The rights are read again at each showing of the document panel, so the entries follow
    // CurrentRights and CurrentUser as they stand then.
    if (panel != panelDocument || !parts_.enableEntry) return;
    const DocumentRights r = DocumentRightsStates(CurrentRights.gRights, CurrentUser.gUserAdmin);
    for (ViewEntry entry : {ViewEntry::DeleteDoc, ViewEntry::PopupDeleteDoc}) parts_.enableEntry(entry, r.deleteDoc);
    parts_.enableEntry(ViewEntry::AlterIndex, r.alterIndex);
}

// Without an entryAvailable callback the command runs unguarded. The guard comes before annotation
// editing is ended, so a refused command leaves that editing as it was.
void EditCommands::ViewCommand(ViewEntry entry, void (EditCommands::*operation)())
{
    if (parts_.entryAvailable && !parts_.entryAvailable(entry)) return;
    host_.EndAnnotationEditing();
    (this->*operation)();
}

void EditCommands::AlterIndexValues()
{
    // The label is captured as a pointer and may be null, in which case the text is dropped.
    const auto setInfo = [label = parts_.lblInfo](const QString& text) {
        if (label) label->setText(text);
    };
    switch (AlterEditorFor(CurrentDocument)) {
    case AlterEditor::None: return;
    case AlterEditor::IndexForm: {
        HourglassScope busy;
        frmAlterIndex dialog(parts_.window, setInfo);
        dialog.exec();
        return;
    }
    case AlterEditor::AttachForm: {
        HourglassScope busy;
        frmAttach dialog(parts_.window, setInfo);
        dialog.setWindowTitle(QStringLiteral("Alter External Document"));
        // DocID makes Save update this document instead of attaching a new one, and ShowDocument
        // makes the shown values the basis for comparison, so both are needed before exec. An
        // empty page list gives an empty file name through value(0).
        dialog.DocID = CurrentDocument.gDocID;
        dialog.ShowDocument(CurrentDocument.gDocValue, CurrentDocument.gDocPages.value(0));
        dialog.exec();
        return;
    }
    }
}

// The parts are copied into the callbacks but the host is held by reference, so the host must
// outlive the EditWindow.
EditWindow EditWindowOf(CommandHost& host, const EditParts& parts)
{
    EditWindow window;
    window.clearDocument = [parts] {
        // The view is emptied first, while CurrentDocument still holds the document, and the
        // record is cleared after it.
        if (parts.clearDocumentView) parts.clearDocumentView();
        ClearCurrentDocument();
    };
    window.showResults = [&host] { host.ShowPanel(panelResults); };
    window.busy = [](bool on) { SetHourglass(on); };
    window.infoLine = [label = parts.lblInfo] { return label ? label->text() : QString(); };
    window.setInfoLine = [label = parts.lblInfo](const QString& text) {
        if (!label) return;
        label->setText(text);
        // Repainting at once shows the text even when the caller goes on working without returning
        // to the event loop.
        label->repaint();
    };
    return window;
}

EditWindow EditCommands::Window() { return EditWindowOf(host_, parts_); }

void EditCommands::DeleteCurrentDocument()
{
    GridRows rows(*parts_.results->grdSearch);
    // The qualified name is needed: without it the call would find this member function itself.
    qf::DeleteCurrentDocument(rows, Window());
}

void EditCommands::btnAttachDoc_Click()
{
    HourglassScope busy;
    frmAttach dialog(parts_.window, {});
    dialog.DocID = 0;
    dialog.exec();
    // Save leaves the new INDEXID in the Tag and Close leaves "0". With "57" the row for document
    // 57 is added; with "0", or a text that gives no number, the grid and the caption stay as they
    // are.
    const qint32 id = RoundTo<qint32>(LeadingNumber(Tag(dialog.btnClose))).value_or(0);
    if (id <= 0) return;
    QLabel* caption = parts_.results->lblHitCount;
    caption->setText(RewriteHitCaption(caption->text(), SearchState.gResultPage, Settings.gMaxRec));
    // The dialog is only hidden by now, so its saved values and its panel can still be read.
    parts_.results->grdSearch->AddItem(AttachedGridRow(id, dialog.SavedEdit(), SearchState.gGridIndx, dialog.panel->LastField()));
}

void EditCommands::btnDeleteDocs_Click()
{
    GridRows rows(*parts_.results->grdSearch);
    qf::btnDeleteDocs_Click(rows, Window());
}

void EditCommands::btnDocSec_Click()
{
    GridRows rows(*parts_.results->grdSearch);
    // The picker is passed in as a function, which supplies this window as the dialog's owner.
    qf::btnDocSec_Click(rows, Window(),
                        [this](const std::vector<DocSecLevel>& levels, const std::vector<bool>& checked, const QString& caption) {
                            return ChooseDocSecLevelsIn(parts_.window, levels, checked, caption);
                        });
}

std::unique_ptr<EditCommands> InstallEditCommands(CommandHost& host, EditParts parts)
{
    // The host receives a reference while the caller owns the object. The returned pointer must be
    // kept, since dropping it takes the handlers away.
    auto commands = std::make_unique<EditCommands>(host, std::move(parts));
    host.RegisterPart(*commands);
    return commands;
}

} // namespace qf
