// Printing the current document: all pages, a range or the current page through the print
// dialog with the progress panel, and the page, the selected text or the zoom region at once.
#pragma once
#include "output/printsink.h"
#include <QRectF>
#include <optional>
#include <utility>

namespace qf {

// Document printing: the image variant hands every page to the imaging control, the text
// variant prints the text view's text page by page in its font.
void PrintImageDocument(PrintView& view);
void PrintTextDocument(PrintView& view);

// The page, the selected COLD text and the zoom region, each a job of its own without a dialog,
// ended with "Printing Complete.".
void PrintImagePage(PrintView& view);
void PrintTextPage(PrintView& view);
void PrintSelectedText(PrintView& view);
void PrintZoomRegion(PrintView& view);

// The zoom region's destination: K = height / width of the region (single precision); K of 1 or
// more gives image width / K by the image height, less than 1 the image width by K times the
// image height. nullopt for a region without width.
std::optional<QRectF> ZoomDestination(const QRect& region, QSize image);

// The print dialog with pages `from` to `to` of 1 to `highest` offered (the selection choice only
// where `selection`), never printing into a file; a cancelled dialog throws its cancel error
// (32755), which ReportError takes as Abort without a box.
ui::PrintAnswer AskPrintDialog(qint32 from, qint32 to, qint32 highest, bool selection);
// The page range chosen, the two put in order.
std::pair<qint32, qint32> ChosenRange(const ui::PrintAnswer& answer);

// The print panel's Cancel: asks "Cancel Printing?" and, on Yes, returns true (the tag "1").
bool ConfirmCancelPrint();

} // namespace qf
