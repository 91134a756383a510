// The two information views of the document shown: Image Information (the page's file and its size,
// or where the page was expected) and the index values that the status bar's index line opens.
#pragma once
#include "viewer/viewercontext.h"
#include <QString>
#include <QtGlobal>

namespace qf {

// What Image Information tells of page gPageNum: "There are no pages in this document.", "No page
// is displayed.", the file shown with its size in bytes (7 significant digits, as a single-precision
// number), or the place where the page was expected under the registered folder (always .TIF for
// captured and disc pages); empty for a document of another kind.
QString ImageInformationText(const ImagingOps& image);

// The image popup's "Image Information": the idle count restarted, and with a current document the
// text in an information box.
void mnuPUViewImageInfo_Click(Viewer& viewer);

// The current document's index values for the index-information window: each field in use, in
// field order, as one paragraph of its name and value.
QString DocumentIndexInfoText();

// A file length as a single-precision number shows it: whole below 10,000,000 bytes, from there
// in exponent form with seven significant digits ("1.234568E+07").
QString SingleText(qint64 bytes);

} // namespace qf
