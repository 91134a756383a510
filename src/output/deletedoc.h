// Document deletion: one document's rows removed from the open project's index and page databases,
// the shown document deleted, and the documents of the selected result rows deleted bottom-up.
#pragma once
#include "output/resultrows.h"
#include <QtGlobal>

namespace qf {

// Removes document `indexId` from INDX<n>.MDB and PAGE<n>.MDB of CurrentProject (n its PROJID):
// its row in the first of INDEX1..INDEX10 that holds it, then its rows in the PAGE table of the
// same number (a film reference, DATAGROUP beginning with "@", has none and its page database is
// not opened). False when no index table holds the id (with "Unable to delete Document ID <id> in
// the index database.") or a failing step was answered with Abort. A document without page rows
// is still deleted, with "Unable to delete Document ID <id> from the page database.".
// Checks no rights.
bool DeleteDocument(qint32 indexId);

// The shown document deleted after the Yes/No question: the document view and CurrentDocument
// emptied, the first grid row carrying its INDEXID removed and the results panel brought to the
// front. Nothing without a current document, on No or when the deletion failed.
void DeleteCurrentDocument(ResultRows& rows, const EditWindow& window);

// "&Delete Docs.": the documents of the selected rows deleted after the Yes/No question, from the
// last row up, each row removed once its document is; the first failure stops the walk.
void btnDeleteDocs_Click(ResultRows& rows, const EditWindow& window);

} // namespace qf
