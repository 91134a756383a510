// Building the document view's surfaces in the main window's client area, named for screen
// readers, and handing them over for clearing.
#include "viewer/gui/documentview.h"
#include "core/commandhost.h"
#include "core/gui/panelcontrols.h"
#include "core/session.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/imaging/gui/imageview.h"
#include "viewer/gui/externalframe.h"
#include "viewer/gui/textview.h"
#include "viewer/gui/viewsetup.h"

namespace qf {

DocumentView::DocumentView(QWidget* client)
{
    imgMain = Named(new imaging::ImageView(client), QStringLiteral("imgMain"));
    imgMain->setAccessibleName(QStringLiteral("Document Image"));
    imgMain->setFocusPolicy(Qt::StrongFocus);
    Art = Named(new annotation::AnnotationLayer(imgMain), QStringLiteral("Art"));

    txtMain = Named(new TextView(client), QStringLiteral("txtMain"));
    txtMain->setAccessibleName(QStringLiteral("Document Text"));

    fraExternal = Named(new ExternalFrame(client), QStringLiteral("fraExternal"));
    btnViewExt = fraExternal->btnViewExt;
}

DocumentViewSurfaces DocumentView::Surfaces(QLabel* lblPage, QLabel* lblInfo) const
{
    return {imgMain, txtMain, lblPage, lblInfo, fraExternal, fraExternal->lblExtDoc};
}

void DocumentView::ResetState()
{
    if (imgMain->Rotation() != 0) imgMain->RotateBy(360 - imgMain->Rotation());
    imgMain->SetFitMode(Settings.gDefScaling == imaging::FitWidth ? imaging::FitWidth : imaging::FitHeight);
}

void DocumentView::SetUp()
{
    txtMain->SetPageFont(Settings.gColdFontName, Settings.gColdFontSize, Settings.gColdFontBold, Settings.gColdFontItalic);
    SetupImageAndAnnotation(imgMain, Art, Settings.gDefScaling);
}

void DocumentView::PanelShown(int panel)
{
    const bool shown = panel == panelDocument;
    if (shown) {
        fraExternal->setEnabled(true);
        txtMain->setEnabled(true);
    } else {
        txtMain->setEnabled(false);
        fraExternal->setEnabled(false);
    }
}

QWidget* DocumentView::FocusControl(int panel) const { return panel == panelDocument ? imgMain : nullptr; }

} // namespace qf
