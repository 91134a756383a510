// The marks file (.ART): the program's own text format in UTF-8, versioned and self-describing,
// written whole to a temporary file beside the old one and renamed over it.
#pragma once
#include "platform/annotation/marks.h"
#include <QByteArray>
#include <QList>
#include <QString>

namespace qf::annotation {

// The first line names the format and its version; a mark follows as "mark <tool>", one line per
// value ("page", "rect" left top width height or "points" x y x y ..., each attribute, "text") and
// "end"; the last line "marks <n>" counts them, so a cut-off file is told from a whole one. Every
// item is required once. Texts are quoted, with \\, \", \n, \r, \t and \xHH for the other
// control characters; numbers are written as C locale decimals.
inline constexpr char MarksFormatName[] = "QUILLFILE-MARKS";
constexpr int MarksFormatVersion = 1;
// The runtime's "Invalid file format": a damaged file, or one of a later format version.
constexpr long BadMarksFile = 321;

QByteArray MarksToBytes(const QList<Mark>& marks);
// Throws QfError(BadMarksFile) naming `fileName` when the bytes are no marks file of this version.
QList<Mark> MarksFromBytes(const QByteArray& bytes, const QString& fileName);

// Fail as the file helpers do (53 for a missing file), and with BadMarksFile as above.
QList<Mark> ReadMarksFile(const QString& path);
void WriteMarksFile(const QString& path, const QList<Mark>& marks);

} // namespace qf::annotation
