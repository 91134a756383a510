// The capture member of the index import frame: documents from INDEXDB<p> of a capture data
// group's database, their page texts from the OCRDATA table of its full-page text database.
#pragma once
#include "load/indeximport.h"
#include <QString>

namespace qf {

// One page's part of a FullTextMemo: NUL, the page number trimmed, NUL, the text without its
// apostrophes (otherwise as it is), three NULs. A document's memo is its pages' parts in page order.
QString FullTextMemoPart(const QString& page, const QString& text);
// The same part added to the end of `memo`.
void AppendFullTextMemoPart(QString& memo, const QString& page, QString text);

// Imports the documents of group project `GroupProject` from the data group database at `WorkPath`
// into the central project `ProjectId`, through the import frame (RunIndexImport with kCaptureImport).
// Rows whose IMAGELIST is blank are skipped, using up their INDEXID. With `FullText` each document's
// OCRDATA rows in FPLOAD.MDB of the program folder become its FULLTEXT. `LastSequence` receives the
// IDNUM of the last row read.
ImportOutcome Load_DGIndexes(LoadRun& run, qint32 ProjectId, qint32 GroupProject, const QString& WorkPath,
                             db::FieldTypeCodes& FieldTypes, const QString& DataGroup, bool Append, qint32& LastSequence,
                             bool FullText);

} // namespace qf
