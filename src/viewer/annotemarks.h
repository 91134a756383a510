// A page's marks between its marks file and the annotation layer: loading them with the page,
// and storing (or removing) them when annotation editing ends.
#pragma once
#include "viewer/annotationops.h"
#include <QString>

namespace qf {

// What the layer holds of the stored marks of the page shown, since the page was last emptied.
struct PageMarks {
    // The page's stored marks were looked for and, where there were any, put on the layer: the
    // layer holds everything the page has.
    bool loaded = false;
    // A marks file of the page that could not be read: it is never written over or removed.
    QString unreadable;
    // The user was told that the marks drawn on the page could not be saved.
    bool toldUnsaved = false;
};

// Takes every mark off the layer, from the first on.
void DeleteAllMarks(AnnotationOps& art);

// LoadImageAnnotes and LoadColdAnnotes: the page's number looked up (CurrentDocument.gAnnoteID,
// 0 without a row) and, when its marks file exists, the file's marks of `imagePage` shown. A
// file the layer cannot read is reported and kept in `marks.unreadable`.
void LoadImageAnnotes(AnnotationOps& art, PageMarks& marks, int imagePage);

// Stores the layer's marks of `imagePage` under the number looked up for the page shown (a new
// number when it has none and there are marks), or with no mark left removes the marks file and,
// without a text note, the row. Stored marks that were never shown are kept: the file then gets
// them with the new ones. An unreadable marks file is left as it is and nothing is saved: the
// result is then false (the marks on the layer are not stored), else true.
bool SaveImageAnnotes(AnnotationOps& art, PageMarks& marks, int imagePage);

} // namespace qf
