// Emptying the main window's document view: the image and text views first, then the status bar's
// page and index labels and the external-document frame, each step passed over when it fails.
#include "viewer/gui/cleardisplay.h"
#include "platform/error.h"
#include "platform/imaging/gui/imageview.h"
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <exception>

namespace qf {

namespace {

template <typename T>
T* Need(T* control)
{
    if (!control) throw QfError(runerr::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    return control;
}

// One step of a procedure that ignores errors statement by statement.
template <typename Step>
void PassOver(Step step)
{
    try {
        step();
    } catch (const std::exception&) {
        // The next step runs all the same; nothing is reported.
    }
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
    PassOver([&] { ClearImageControl(view); });
    PassOver([&] { Need(view.lblPage)->clear(); });
    PassOver([&] { Need(view.lblInfo)->clear(); });
    PassOver([&] { Need(view.fraExternal)->hide(); });
    PassOver([&] { Need(view.lblExtDoc)->clear(); });
}

} // namespace qf
