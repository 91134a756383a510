// Emptying the main window's document view: the image and text views first, then the status bar's
// page and index labels and the external-document frame, each step passed over when it fails.
#include "viewer/gui/cleardisplay.h"
#include "core/errors.h"
#include "platform/imaging/gui/imageview.h"
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

namespace qf {

namespace {

template <typename T>
T* Need(T* control)
{
    if (!control) throw QfError(runerr::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    return control;
}

} // namespace

void ClearImageControl(const DocumentViewSurfaces& view)
{
    imaging::ImageView* image = Need(view.imgMain);
    image->LoadImageFile(QString());
    image->SetPageNumber(0);
    Need(view.txtMain)->clear();
}

void ClearDocumentDisplay(const DocumentViewSurfaces& view)
{
    PassOverError([&] { ClearImageControl(view); });
    PassOverError([&] { Need(view.lblPage)->clear(); });
    PassOverError([&] { Need(view.lblInfo)->clear(); });
    PassOverError([&] { Need(view.fraExternal)->hide(); });
    PassOverError([&] { Need(view.lblExtDoc)->clear(); });
}

} // namespace qf
