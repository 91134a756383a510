// The viewer's commands installed in the main window: the host over the document view, the result
// grid and the window, and each command's handler with its gate on its menu entry.
#include "viewer/gui/viewercommands.h"
#include "core/commandhost.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/grid/gui/grid.h"
#include "platform/imaging/gui/imageview.h"
#include "search/gui/resultspanel.h"
#include "viewer/display.h"
#include "viewer/gui/documentview.h"
#include "viewer/gui/externalframe.h"
#include "viewer/gui/imageviewops.h"
#include "viewer/gui/textinfocommands.h"
#include "viewer/gui/textview.h"
#include "viewer/navigation.h"
#include "viewer/viewstate.h"
#include <QLabel>
#include <QPushButton>

namespace qf {
namespace {

class MainViewerHost : public ViewerHost {
public:
    MainViewerHost(CommandHost& host, ViewerWindow& window, DocumentView& view, ResultsPanel& results)
        : host_(host),
          window_(window),
          view_(view),
          results_(results)
    {}

    bool EntryEnabled(const QString& name) const override { return window_.EntryEnabled(name); }
    bool EntryAvailable(const QString& name) const override { return window_.EntryAvailable(name); }
    bool EntryChecked(const QString& name) const override { return window_.EntryChecked(name); }
    void SetEntryChecked(const QString& name, bool checked) override { window_.SetEntryChecked(name, checked); }
    void SetEntryVisible(const QString& name, bool visible) override { window_.SetEntryVisible(name, visible); }
    void PopupMenu(const QString& name) override { window_.PopupMenu(name); }
    void SetPageLine(const QString& text) override { window_.SetPageLine(text); }
    void SetInfoLine(const QString& text) override { window_.SetInfoLine(text); }
    bool ShowAnnotationsDown() const override { return window_.ShowAnnotationsDown(); }
    bool TempAnnoteHideOn() const override { return window_.TempAnnoteHideOn(); }
    void ResetIdleCount() override { window_.ResetIdleCount(); }

    void ClearImageControl() override { qf::ClearImageControl(view_.Surfaces(nullptr, nullptr)); }
    // The status bar's lines are the window's; the view's surfaces are emptied here, each step
    // passed over when it fails.
    void ClearDocumentDisplay() override
    {
        window_.SetPageLine(QString());
        window_.SetInfoLine(QString());
        qf::ClearDocumentDisplay(view_.Surfaces(nullptr, nullptr));
    }
    void ViewStuffEnable(int viewType) override { host_.ViewStuffEnable(viewType); }
    void ShowPnlImage() override { host_.ShowPanel(panelDocument); }

    void ShowText(const QString& text) override
    {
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
        view_.fraExternal->lblExtDoc->setText(path);
        view_.btnViewExt->setFocus();
    }
    QString ExternalPath() const override { return view_.fraExternal->lblExtDoc->text(); }

    int GridRows() const override { return results_.grdSearch->Rows(); }
    int GridRow() const override { return results_.grdSearch->Row(); }
    void SetGridRow(int row) override { results_.grdSearch->SetRow(row); }
    QString GridIndexId(int row) const override { return results_.grdSearch->TextMatrix(row, 0); }

private:
    CommandHost& host_;
    ViewerWindow& window_;
    DocumentView& view_;
    ResultsPanel& results_;
};

class InstalledViewer : public ViewerPart {
public:
    InstalledViewer(CommandHost& host, ViewerWindow& window, DocumentView& view, ResultsPanel& results)
        : host_(host, window, view, results),
          ops_(*view.imgMain),
          viewer_{host_, ops_}
    {
        viewer_.state.gRotation = 0;
        viewer_.state.gScaleMode = Settings.gDefScaling;
    }
    Viewer& State() override { return viewer_; }
    // The connections of the image view's events end with the part.
    QObject* Context() { return &context_; }

private:
    QObject context_;
    MainViewerHost host_;
    ImageViewOps ops_;
    Viewer viewer_;
};

} // namespace

std::unique_ptr<ViewerPart> InstallViewerCommands(CommandHost& host, ViewerWindow& window, DocumentView& view,
                                                  ResultsPanel& results)
{
    auto part = std::make_unique<InstalledViewer>(host, window, view, results);
    Viewer& v = part->State();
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
    InstallTextAndInfoCommands(host, v, view);

    imaging::ImageView* image = view.imgMain;
    QObject::connect(image, &imaging::ImageView::ZoomRect, part->Context(),
                     [&v](int l, int t, int r, int b) { imgMain_ZoomRect(v, l, t, r, b); });
    // The annotation layer counts no marks until annotation editing exists, so while editing the
    // right button finds none.
    QObject::connect(image, &imaging::ImageView::MouseDown, part->Context(), [&v](Qt::MouseButton button, QPoint) {
        imgMain_MouseDown(v, button == Qt::RightButton ? 2 : button == Qt::LeftButton ? 1 : 4, 0, 0);
    });
    return part;
}

} // namespace qf
