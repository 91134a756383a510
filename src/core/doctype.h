// The kinds of document, by DocType (the TYPE column of the index tables): what the loads write into
// it and how the search and the viewer tell the kinds apart.
#pragma once
#include <QtGlobal>

namespace qf {

// Below 0: a captured image document of the capture data group's project -DocType (its folder IMG<n>).
constexpr qint32 kDiscImageDocument = 2; // disc-publishing image pages
constexpr qint32 kFilmReference = 3;     // DATAGROUP holds "@R", the roll, "@F" and the frame
constexpr qint32 kExternalDocument = 4;  // one file; its path is the page list
constexpr qint32 kColdTypeBase = 10000;  // above: a COLD report of COLD project DocType - 10000

// A COLD report's DATAGROUP is the report's name, "-" and a number: the name is its first 8 characters.
constexpr qsizetype kColdNameLength = 8;

constexpr bool IsColdReport(qint64 docType) { return docType > kColdTypeBase; }
constexpr bool IsCaptureDocument(qint64 docType) { return docType < 0; }

// A captured or disc-publishing document: its page list names its image pages, 8 characters each.
constexpr bool IsImageDocument(qint64 docType) { return IsCaptureDocument(docType) || docType == kDiscImageDocument; }

// The DocType of the documents loaded from project `groupProject` of a capture data group.
constexpr qint32 CaptureDocType(qint32 groupProject) { return -groupProject; }

} // namespace qf
