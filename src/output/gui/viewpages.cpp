// The document view for the output: a page shown through the viewer, saved from the image view
// through the imaging layer's writers, and the text view's text.
#include "output/gui/viewpages.h"
#include "core/session.h"
#include "platform/imaging/gui/imageview.h"
#include "platform/imaging/gui/pagewriter.h"
#include "viewer/display.h"
#include "viewer/gui/documentview.h"
#include "viewer/gui/textview.h"

namespace qf {

void ViewPages::ShowPage(qint16 page)
{
    CurrentDocument.gPageNum = page;
    DisplayCurrentPage(viewer_);
}

int ViewPages::BitDepth() const { return imaging::PageBitDepth(view_.imgMain->PageImage()); }

void ViewPages::SavePage(const QString& path, qint32 saveCode, bool jpegOption)
{
    imaging::SaveOptions options;
    options.jpegConvert = jpegOption;
    imaging::SavePage(view_.imgMain->PageImage(), path, saveCode, options);
}

QString ViewPages::Text() const { return view_.txtMain->toPlainText(); }

int ViewPages::ImagingPageCount() const { return view_.imgMain->PageCount(); }

} // namespace qf
