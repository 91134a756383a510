// The output's commands installed in the main window: the window seen by the View menu's
// commands, and each command's handler over the operations built from the window's parts.
#include "output/gui/outputcommands.h"
#include "core/commandhost.h"
#include "core/gui/formsupport.h"
#include "core/gui/programdialog.h"
#include "output/batchprint.h"
#include "output/email.h"
#include "output/gui/frmCMDir.h"
#include "output/gui/frmEmail.h"
#include "output/gui/printpanel.h"
#include "output/gui/viewpages.h"
#include "output/mailsession.h"
#include "output/pagecount.h"
#include "output/printing.h"
#include "output/viewcommands.h"
#include "platform/files/programfolder.h"
#include "platform/imaging/gui/imageview.h"
#include "platform/mail/handoff.h"
#include "viewer/documentrights.h"
#include "viewer/gui/documentview.h"
#include "viewer/viewerhost.h"
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

namespace qf {
namespace {

// The folder of the messages handed to the desktop's mail client, in the program folder.
QString MessagesFolder() { return ProgramFile(QStringLiteral("EMAILMSG")); }

// Gives RunViewCommand one window to talk to: annotation editing is ended through the host,
// everything else is answered by the viewer's window. It holds references only, so both must
// outlive it.
class CommandWindow : public ViewCommandWindow {
public:
    CommandWindow(CommandHost& host, ViewerWindow& window)
        : host_(host),
          window_(window)
    {}
    void ResetIdleCount() override { window_.ResetIdleCount(); }
    bool EntryAvailable(ViewEntry entry) const override { return window_.EntryAvailable(entry); }
    bool EntryEnabled(ViewEntry entry) const override { return window_.EntryEnabled(entry); }
    void EndAnnotationEditing() override { host_.EndAnnotationEditing(); }
    void SetBusyPointer(bool busy) override { window_.SetBusyPointer(busy); }

private:
    CommandHost& host_;
    ViewerWindow& window_;
};

// Joins the main window's commands to the output operations. A view command goes through
// RunViewCommand, which gets window_ and operations; the operations then work on pages_ or open a
// dialog over it. The handlers capture this, so the object must stay at one address and clear them
// before it goes.
class InstalledOutput : public OutputPart {
public:
    InstalledOutput(CommandHost& host, ViewerWindow& window, Viewer& viewer, DocumentView& view, PrintPanel& panel,
                    ResultsPanel& results)
        : host_(host),
          viewerWindow_(window),
          window_(host, window),
          view_(view),
          panel_(panel),
          pages_(host, viewer, window, view, panel, results)
    {
        // The operations are only stored here and run later, on whatever pages_ shows at that
        // time. AlterIndexValues and DeleteCurrentDocument stay empty until SetEditOperations
        // supplies them.
        operations.PrintImagePage = [this] { PrintImagePage(pages_); };
        operations.PrintTextPage = [this] { PrintTextPage(pages_); };
        operations.PrintImageDocument = [this] { PrintImageDocument(pages_); };
        operations.PrintTextDocument = [this] { PrintTextDocument(pages_); };
        operations.PrintZoomRegion = [this] { PrintZoomRegion(pages_); };
        operations.PrintSelectedText = [this] { PrintSelectedText(pages_); };
        operations.ExportDocument = [this] { ExportDocument(); };
        operations.EmailDocument = [this] { EmailDocument(); };
        // The copies an earlier run handed to the mail client have had their day.
        mail::RemoveOldMessageFolders(MessagesFolder(), QDateTime::currentDateTime());
    }
    ~InstalledOutput() override
    {
        // An empty handler replaces each one set in Install; one left behind would call into a
        // destroyed object.
        for (MainCommand c : kViewCommands) host_.SetCommandHandler(c, {});
        host_.SetCommandHandler(MainCommand::btnCancelPrint, {});
        host_.SetCommandHandler(MainCommand::btnBatchPrint, {});
        host_.SetCommandHandler(MainCommand::EndMailSession, {});
    }

    void PanelShown(int panel) override
    {
        if (panel != panelDocument) return;
        // Worked out afresh each time the document panel appears, so a change of rights or user
        // takes effect at the next showing.
        const DocumentRights r = DocumentRightsStates(CurrentRights.gRights, CurrentUser.gUserAdmin);
        const std::pair<ViewEntry, bool> entries[] = {
            {ViewEntry::PrintPage, r.print},     {ViewEntry::PrintDoc, r.print},           {ViewEntry::PopupPrintPage, r.print},
            {ViewEntry::PrintZoom, r.printZoom}, {ViewEntry::PopupPrintZoom, r.printZoom}, {ViewEntry::ExportDoc, r.exportDoc},
            {ViewEntry::Email, r.email},
        };
        // Sets entries off as well as on, so nothing stays enabled from an earlier document or
        // user. One right can govern several entries: print covers the page, the document and the
        // popup's page entry.
        for (const auto& [entry, on] : entries) viewerWindow_.SetEntryEnabled(entry, on);
    }

    void SetEditOperations(std::function<void()> alterIndexValues, std::function<void()> deleteCurrentDocument) override
    {
        // May be called after Install, because the handlers read operations when a command runs,
        // not when it is installed.
        operations.AlterIndexValues = std::move(alterIndexValues);
        operations.DeleteCurrentDocument = std::move(deleteCurrentDocument);
    }

    void Install()
    {
        // Each handler keeps its own copy of c, which tells RunViewCommand which command was
        // chosen.
        for (MainCommand c : kViewCommands)
            host_.SetCommandHandler(c, [this, c](int) { RunViewCommand(c, window_, operations); });
        host_.SetCommandHandler(MainCommand::btnCancelPrint, [this](int) { btnCancelPrint_Click(); });
        host_.SetCommandHandler(MainCommand::btnBatchPrint, [this](int) { btnBatchPrint_Click(pages_); });
        // The mail session belongs to the part and not to the dialog, so it outlasts each frmEmail
        // and is ended by this command.
        host_.SetCommandHandler(MainCommand::EndMailSession, [this](int) { mailSender_.End(); });
        // The print panel's Cancel runs its command as the window runs every command.
        QObject::connect(panel_.btnCancelPrint, &QPushButton::clicked, &context_,
                         [this] { host_.RunCommand(MainCommand::btnCancelPrint); });
    }

    ViewOperations operations;

private:
    void btnCancelPrint_Click()
    {
        viewerWindow_.ResetIdleCount();
        // Only leaves a mark: the print job finds it through ViewPages::CancelConfirmed, and
        // ShowPrintPanel clears it for the next job. A refused confirmation changes nothing.
        if (ConfirmCancelPrint()) SetTag(panel_.btnCancelPrint, QStringLiteral("1"));
    }

    // An enabled Image entry is taken to mean that the image view is up. ViewPages::ImageView
    // makes the same test, and the two must agree.
    bool ImageView() const { return window_.EntryEnabled(ViewEntry::Image); }

    void ExportDocument()
    {
        // Read once, so the permission check, the dialog and the page count all go by the same
        // view.
        const bool imageView = ImageView();
        if (!ExportAllowed(CurrentDocument, imageView)) return;
        // Declared before the dialog, so it is destroyed after it and spans the dialog's whole
        // life; a refused export never gets this far.
        const HourglassScope busy;
        // The page count is passed as a function and worked out when the dialog asks; a document
        // without a count gives 0.
        frmCMDir dialog(
            imageView, pages_,
            [this, imageView] { return OutputPageCount(CurrentDocument, imageView, pages_.ImagingPageCount()).value_or(0); },
            jpegOption_, view_.imgMain->window());
        dialog.setWindowTitle(QStringLiteral("Export Document"));
        dialog.exec();
    }

    // Install and the destructor both walk this list, so a command added here is installed and
    // cleared alike.
    static constexpr MainCommand kViewCommands[] = {
        MainCommand::mnuViewPrintPage, MainCommand::mnuViewPrintDoc, MainCommand::mnuViewPrintZoom,
        MainCommand::mnuViewExportDoc, MainCommand::mnuViewEmail,    MainCommand::mnuViewAlterIndex,
        MainCommand::mnuViewDeleteDoc,
    };
    void EmailDocument()
    {
        const bool imageView = ImageView();
        // Without a range there is nothing to send, and the command ends before the pointer
        // changes or a window opens.
        const std::optional<std::pair<qint32, qint32>> range =
            EmailRange(CurrentDocument, imageView, view_.imgMain->PageNumber());
        if (!range) return;
        ShowHourglass();
        frmEmail dialog(
            imageView, pages_,
            [this, imageView] { return OutputPageCount(CurrentDocument, imageView, pages_.ImagingPageCount()).value_or(0); },
            mailSender_, view_.imgMain->window());
        // Fills the boxes ahead of use: a range of 2 and 5 shows "2" and "5". They are still
        // disabled, since the dialog starts on "All", and count once "Pages" is chosen.
        dialog.txtFrom->setText(QString::number(range->first));
        dialog.txtTo->setText(QString::number(range->second));
        dialog.exec();
    }

    QObject context_; // the connections to the window's controls end with the part
    CommandHost& host_;
    ViewerWindow& viewerWindow_;
    // Handed to RunViewCommand by reference for every view command.
    CommandWindow window_;
    DocumentView& view_;
    PrintPanel& panel_;
    ViewPages pages_;
    // Uses the same folder that the constructor's body clears of old messages; as a member it is
    // built before that body runs.
    MailSession mailSender_{MessagesFolder()};
    bool jpegOption_ = false; // the imaging control's JPEG save option, off when the window loads
};

} // namespace

std::unique_ptr<OutputPart> InstallOutputCommands(CommandHost& host, ViewerWindow& window, Viewer& viewer, DocumentView& view,
                                                  PrintPanel& panel, ResultsPanel& results)
{
    // Held by pointer because Install's handlers keep the object's address. The host gets a
    // reference while the caller owns the part, and dropping the pointer ends the commands.
    auto part = std::make_unique<InstalledOutput>(host, window, viewer, view, panel, results);
    part->Install();
    host.RegisterPart(*part);
    return part;
}

} // namespace qf
