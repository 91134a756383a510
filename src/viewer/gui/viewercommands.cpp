// The viewer's commands installed in the main window: the host over the document view, the result
// grid and the window, and each command's handler with its gate on its menu entry.
#include "viewer/gui/viewercommands.h"
#include "core/commandhost.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/grid/gui/grid.h"
#include "platform/imaging/gui/imageview.h"
#include "search/gui/resultspanel.h"
#include "viewer/annotenotes.h"
#include "viewer/annotestate.h"
#include "viewer/display.h"
#include "viewer/gui/annotationlayerops.h"
#include "viewer/gui/documentview.h"
#include "viewer/gui/externalframe.h"
#include "viewer/gui/frmAnnoteTxt.h"
#include "viewer/gui/imageviewops.h"
#include "viewer/gui/textinfocommands.h"
#include "viewer/gui/textview.h"
#include "viewer/navigation.h"
#include "viewer/viewstate.h"
#include <QLabel>
#include <QPushButton>

namespace qf {
namespace {

// Joins the viewer's procedures to the main window. MainViewerHost answers their requests from the
// window, the document view and the result grid, while InstalledViewer owns that host, the image
// and annotation adapters, the Viewer and the annotation state. InstallViewerCommands builds the
// part, then registers command handlers and event connections that hold references into it. The
// caller receives ownership and must keep the part for as long as a command can still arrive.
class MainViewerHost : public ViewerHost {
public:
    MainViewerHost(CommandHost& host, ViewerWindow& window, DocumentView& view, ResultsPanel& results)
        : host_(host),
          window_(window),
          view_(view),
          results_(results)
    {}

    bool EntryEnabled(ViewEntry entry) const override { return window_.EntryEnabled(entry); }
    bool EntryAvailable(ViewEntry entry) const override { return window_.EntryAvailable(entry); }
    bool EntryChecked(ViewEntry entry) const override { return window_.EntryChecked(entry); }
    void SetEntryChecked(ViewEntry entry, bool checked) override { window_.SetEntryChecked(entry, checked); }
    void SetEntryVisible(ViewEntry entry, bool visible) override { window_.SetEntryVisible(entry, visible); }
    void SetEntryEnabled(ViewEntry entry, bool enabled) override { window_.SetEntryEnabled(entry, enabled); }
    void PopupMenu(ViewPopup popup) override { window_.PopupMenu(popup); }
    void SetPageLine(const QString& text) override { window_.SetPageLine(text); }
    void SetInfoLine(const QString& text) override { window_.SetInfoLine(text); }
    bool ShowAnnotationsDown() const override { return window_.ShowAnnotationsDown(); }
    bool TempAnnoteHideOn() const override { return window_.TempAnnoteHideOn(); }
    void SetTempAnnoteHide(bool on) override { window_.SetTempAnnoteHide(on); }
    void ResetIdleCount() override { window_.ResetIdleCount(); }
    void SetShowAnnotationsDown(bool down) override { window_.SetShowAnnotationsDown(down); }
    bool ShowTextDown() const override { return window_.ShowTextDown(); }
    void SetShowTextDown(bool down) override { window_.SetShowTextDown(down); }
    bool ProcAnotBtnOn() const override { return window_.ProcAnotBtnOn(); }
    void SetProcAnotBtn(bool on) override { window_.SetProcAnotBtn(on); }
    void SetPageLineColour(quint32 rgb) override { window_.SetPageLineColour(rgb); }
    int AnnotationPaletteX() const override { return window_.AnnotationPaletteX(); }
    void SetBusyPointer(bool busy) override { window_.SetBusyPointer(busy); }

    // The qf:: is needed: inside the class the bare name finds this member, which takes no
    // argument, and the call would not compile.
    void ClearImageControl() override { qf::ClearImageControl(view_.Surfaces()); }
    // The status bar's lines are the window's; the view's surfaces are emptied here, each step
    // passed over when it fails.
    void ClearDocumentDisplay() override
    {
        window_.SetPageLine(QString());
        window_.SetInfoLine(QString());
        qf::ClearDocumentDisplay(view_.Surfaces());
    }
    void ViewStuffEnable(int viewType) override { host_.ViewStuffEnable(viewType); }
    void ShowPnlImage() override { host_.ShowPanel(panelDocument); }

    void ShowText(const QString& text) override
    {
        // The new text is in place before the box is raised and shown, so the previous text is not
        // brought to the front. update() only schedules a repaint, which Qt carries out from the
        // event loop.
        TextView* t = view_.txtMain;
        t->setPlainText(text);
        t->raise();
        t->setVisible(true);
        t->setEnabled(true);
        t->update();
    }

    void ShowExternal(const QString& path) override
    {
        view_.fraExternal->setVisible(true);
        view_.fraExternal->setEnabled(true);
        view_.fraExternal->raise();
        // The label is also the store of the path: ExternalPath reads it back from here, so
        // shortening or decorating the shown text would change the path the viewer gets.
        view_.fraExternal->lblExtDoc->setText(path);
        view_.btnViewExt->setFocus();
    }
    QString ExternalPath() const override { return view_.fraExternal->lblExtDoc->text(); }

    // Row 0 counts too, but the document moves never land on it: they start at row 1 and need a
    // count of at least 2.
    int GridRows() const override { return results_.grdSearch->Rows(); }
    int GridRow() const override { return results_.grdSearch->Row(); }
    void SetGridRow(int row) override { results_.grdSearch->SetRow(row); }
    // The id is the text of column 0, so a change in the grid's column order changes what this
    // returns. The row goes to the grid unchecked.
    QString GridIndexId(int row) const override { return results_.grdSearch->TextMatrix(row, 0); }

private:
    CommandHost& host_;
    ViewerWindow& window_;
    DocumentView& view_;
    ResultsPanel& results_;
};

// The hooks capture this object's address and the command handlers hold references to its members,
// so it must stay where it was built. It lives on the heap, and only the pointer to it is moved.
class InstalledViewer : public ViewerPart {
public:
    InstalledViewer(CommandHost& host, ViewerWindow& window, DocumentView& view, ResultsPanel& results)
        : host_(host, window, view, results),
          ops_(*view.imgMain),
          art_(*view.Art),
          viewer_{host_, ops_},
          annotations_(viewer_, art_)
    {
        viewer_.state.gRotation = 0;
        // Takes the default scaling as it stands at installation; a later change of the setting
        // does not come through here.
        viewer_.state.gScaleMode = Settings.gDefScaling;
        // Through the hooks a procedure that has only the Viewer can reach the annotation state.
        // RunMove, for example, ends annotation editing this way before it moves to another page.
        ViewerHooks& hooks = viewer_.hooks;
        hooks.loadMarks = [this] { annotations_.LoadPageMarks(); };
        hooks.endAnnotationEditing = [this] { annotations_.EndAnnotationEditing(); };
        hooks.updateTextAnnoteButton = [this] { UpdateTextAnnoteButton(host_); };
        hooks.pageCleared = [this] { annotations_.PageCleared(); };
    }
    Viewer& State() override { return viewer_; }
    void ClearDocumentDisplay() override { host_.ClearDocumentDisplay(); }
    void PanelShown(int panel) override
    {
        // The rights are read afresh at each showing of the document panel, so a change of user or
        // rights takes effect the next time it appears. Other panels leave the annotation entries
        // alone.
        if (panel == panelDocument) annotations_.ApplyRights(CurrentRights.gRights, CurrentUser.gUserAdmin);
    }
    AnnoteState& Annotations() { return annotations_; }
    // The connections of the image view's events end with the part.
    QObject* Context() { return &context_; }

private:
    QObject context_;
    // The order of these members matters, since C++ constructs them as declared: viewer_ is given
    // host_ and ops_, and annotations_ is given viewer_ and art_. Moving one above what it is
    // given would hand it an object not yet constructed.
    MainViewerHost host_;
    ImageViewOps ops_;
    AnnotationLayerOps art_;
    Viewer viewer_;
    AnnoteState annotations_;
};

} // namespace

std::unique_ptr<ViewerPart> InstallViewerCommands(CommandHost& host, ViewerWindow& window, DocumentView& view,
                                                  ResultsPanel& results)
{
    auto part = std::make_unique<InstalledViewer>(host, window, view, results);
    Viewer& v = part->State();
    AnnoteState& a = part->Annotations();
    using C = MainCommand;
    // The index is the page to open (the full-text page list's choice); 0 opens page 1.
    host.SetCommandHandler(C::btnDisplay, [&v](int page) { btnDisplay_Click(v, page); });
    host.SetCommandHandler(C::btnViewExt, [&v](int) { btnViewExt_Click(v); });
    host.SetCommandHandler(C::mnuViewPageVal, [&v](int index) { mnuViewPageVal_Click(v, index); });
    host.SetCommandHandler(C::mnuViewDocVal, [&v](int index) { mnuViewDocVal_Click(v, index); });
    host.SetCommandHandler(C::mnuViewRotateVal, [&v](int angle) { mnuViewRotateVal_Click(v, angle); });
    host.SetCommandHandler(C::RotateImage, [&v](int) { RotateImage(v); });
    host.SetCommandHandler(C::mnuViewReset, [&v](int) { mnuViewReset_Click(v); });
    host.SetCommandHandler(C::mnuViewScaleHeight, [&v](int) { mnuViewScaleHeight_Click(v); });
    host.SetCommandHandler(C::mnuViewScaleWidth, [&v](int) { mnuViewScaleWidth_Click(v); });
    // Receives the same Viewer, so the Text and information commands share their state with the
    // handlers installed here.
    InstallTextAndInfoCommands(host, v, view);
    host.SetCommandHandler(C::mnuViewAddAnnote, [&a](int) { a.mnuViewAddAnnote_Click(); });
    host.SetCommandHandler(C::ToggleShowAnnotes, [&a](int) { a.ToggleShowAnnotes(); });
    host.SetCommandHandler(C::mnuViewShowAnnote, [&a](int) { a.mnuViewShowAnnote_Click(); });
    host.SetCommandHandler(C::mnuPUAnnoteDeleteAll, [&a](int) { a.mnuPUAnnoteDeleteAll_Click(); });
    host.SetCommandHandler(C::mnuPUAnnoteDeleteSel, [&a](int) { a.mnuPUAnnoteDeleteSel_Click(); });
    host.SetCommandHandler(C::mnuPUAnnoteProp, [&a](int) { a.mnuPUAnnoteProp_Click(); });
    // Resolved once, now, and kept by the handler below, so the image view must already sit in its
    // final window; for a widget without a parent Qt returns the widget itself.
    QWidget* mainWindow = view.imgMain->window();
    host.SetCommandHandler(C::mnuViewShowTextAnnote, [&v, mainWindow](int) { mnuViewShowTextAnnote_Click(v.host, mainWindow); });

    imaging::ImageView* image = view.imgMain;
    QObject::connect(image, &imaging::ImageView::ZoomRect, part->Context(),
                     [&v](int l, int t, int r, int b) { imgMain_ZoomRect(v, l, t, r, b); });
    QObject::connect(image, &imaging::ImageView::MouseDown, part->Context(), [&a](Qt::MouseButton button, QPoint) {
        // The button becomes a number: right 2, left 1, and any other 4, so the middle and side
        // buttons look alike to the handler. lblInfo_MouseDown also tests for 2 as the right
        // button.
        a.imgMain_MouseDown(button == Qt::RightButton ? 2 : button == Qt::LeftButton ? 1 : 4);
    });
    QObject::connect(view.Art, &annotation::AnnotationLayer::ToolbarClick, part->Context(),
                     [&a](int tool, int action) { a.Art_ToolbarClick(tool, action); });
    // Only the tool is handed on; the signal's first argument is dropped.
    QObject::connect(view.Art, &annotation::AnnotationLayer::MarkAdded, part->Context(),
                     [&a](int, int tool) { a.Art_MarkAdded(tool); });
    // Comes last, when the handlers and connections are in place. The host is given a reference
    // while ownership goes to the caller.
    host.RegisterPart(*part);
    return part;
}

} // namespace qf
