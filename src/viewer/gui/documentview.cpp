// Building the document view's surfaces in the main window's client area, named for screen
// readers, and handing them over for clearing.
#include "viewer/gui/documentview.h"
#include "core/gui/panelcontrols.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/imaging/gui/imageview.h"
#include "viewer/gui/externalframe.h"
#include "viewer/gui/textview.h"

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

} // namespace qf
