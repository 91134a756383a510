// The current document's record: CurrentDocument filled from the open project's index and page
// tables and the data group's registered folder, and the reading of an image document's page list.
#pragma once
#include "core/session.h"
#include <QString>
#include <QtGlobal>

namespace qf {

// Loads CurrentDocument for the gDocID the caller put into it, in CurrentProject: the row from the
// first of INDEX1 to INDEX10 that holds it (TYPE, DATAGROUP, a COLD report's first 8 characters of
// it, the values of the fields whose type is above 0 in their display formats), the IMAGELIST of
// each of its rows in the PAGE table of the same number in PAGEID order, trimmed, and the
// data group's DGPATH from DGINFO, trimmed and ending in a separator (empty without a row).
// False with the record cleared: for an id below 1 (no message), for an id no table holds
// ("Unable to locate Document ID <id> in the index database."), and when an error was aborted;
// an error ignored goes on with the next step.
bool LoadDocumentRecord();

// The pages of an image document: the length of its first page list divided by 8, rounded to the
// nearest whole number (a half to the even one); 0 without a page list or with an empty one.
qint32 ImagePageCount(const DocumentRecord& document);

// The pages of a COLD report: the leading number of its first page list up to the first "|",
// rounded to the nearest whole number (a half to the even one); 0 without a page list, without a
// "|" or for a number beyond 32 bits.
qint32 ColdPageCount(const DocumentRecord& document);

// The COLD report's file name: its first page list after the first "|" (the whole list without one).
QString ColdReportName(const DocumentRecord& document);

// A page number as gPageNum holds it: kept within -32768 to 32767.
qint16 ClampPage(qint64 page);

// The name of page `page` (from 1): the 8 characters of the first page list from (page - 1) * 8;
// empty for a page outside 1 to ImagePageCount, so a document without pages names no file.
QString ImagePageName(const DocumentRecord& document, qint32 page);

} // namespace qf
