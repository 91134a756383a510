// Showing the current document: the Display command, opening a document at a page with its
// information line and film message, and showing one page of every kind of document.
#pragma once
#include "viewer/viewercontext.h"
#include <QString>
#include <QtGlobal>

namespace qf {

// The Display command: the grid's current row's document (column 0 its INDEXID) loaded and shown
// at `page` (0: from page 1; the full-text page list passes the page chosen); "Unable to load
// document." when it cannot be loaded. Nothing for the heading row.
void btnDisplay_Click(Viewer& viewer, qint32 page = 0);

// The document of the grid's row `row` (column 0 its INDEXID) loaded and opened at `page`, the
// document view first brought to the front when `showPanel`; "Unable to load document." when it
// cannot be loaded.
void ShowDocumentOfRow(Viewer& viewer, int row, qint32 page, bool showPanel);

// Opens CurrentDocument at `page` (below 1: page 1): the display emptied, the information line,
// the page, and for a film reference the message that names roll and frame.
void DisplayCurrentDocument(Viewer& viewer, qint32 page = 1);

// Shows page gPageNum of CurrentDocument by its kind, from an empty view, with the view state;
// gPageNum is kept within the document's pages.
void DisplayCurrentPage(Viewer& viewer);

// The image page's closing steps: its marks, the turn, the fit or zoom rectangle, to the front,
// drawn once.
void FinishImagePage(Viewer& viewer);

// The values of fields 1 to 25 that are not empty, each followed by two spaces, trimmed.
QString InformationLine();

// The film message of a film reference (DATAGROUP "@R<roll>@F<frame>").
QString FilmMessage();

// View Doc.: opens the external frame's file with the application of its type.
void btnViewExt_Click(Viewer& viewer);

// True when an external document's file (by the extension of its page list) is shown in the image
// control, false when in the external frame.
bool IsExternalImageFile(const QString& pageList);

} // namespace qf
