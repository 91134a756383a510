// Moving between the pages of the current document and between the documents of the result list:
// the five page moves, Find Page, the four document moves and the two menu handlers that run them.
#pragma once
#include "viewer/viewercontext.h"
#include <QtGlobal>
#include <optional>

namespace qf {

// The pages of the current document: image documents by their page list, COLD reports by the count
// in front of "|", an external file by the image control's pages; nullopt for any other kind.
std::optional<qint32> DocumentPageCount(const ImagingOps& image);

// mnuViewPageVal: 0 first, 1 previous, 2 find, 3 next, 4 last page; mnuViewDocVal: 0 first,
// 1 previous, 2 next, 3 last document. Both act only while their sub-menu is available, and end
// annotation editing first when it is on.
void mnuViewPageVal_Click(Viewer& viewer, int index);
void mnuViewDocVal_Click(Viewer& viewer, int index);

void ShowFirstPage(Viewer& viewer);
void ShowPreviousPage(Viewer& viewer);
void FindPage(Viewer& viewer);
void ShowNextPage(Viewer& viewer);
void ShowLastPage(Viewer& viewer);
void ShowFirstDocument(Viewer& viewer);
void ShowPreviousDocument(Viewer& viewer);
void ShowNextDocument(Viewer& viewer);
void ShowLastDocument(Viewer& viewer);

} // namespace qf
