// One page of a COLD report's text file written into a file of its own: the report read in blocks,
// its pages ending in a form feed and the two characters after it.
#pragma once
#include <QString>
#include <QtGlobal>

namespace qf {

// The size of the blocks in which a report is read; a page may span any number of them.
constexpr qint64 kColdBlockSize = 32768;

// Writes page `page` (from 1) of the report `textFile` into `outputFile`: the text after the
// (page - 1)-th form feed and its two following characters, up to the page-th form feed, followed by
// CR LF. The report's last character is never read, so a form feed there closes no page. Both files
// are code page 1252 and the characters come out unchanged. An empty page, a page beyond the last
// form feed and a page below 1: "Unable to locate page <page> in file <textFile>." and false.
// File errors go to ReportError: Abort gives false, Retry repeats, Ignore goes on.
bool ExtractColdPage(const QString& outputFile, const QString& textFile, qint32 page);

} // namespace qf
