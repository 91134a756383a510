// Where a page's annotations are kept: the page's key, its annotation number in ANNT<n>.MDB and the
// paths of its marks (.ART) and note (.DAT) files under ANNOTE<n> in the central folder.
#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

namespace qf {

// The key that names page gPageNum of CurrentDocument in the IMAGE column: an image page's 8-character
// name; a COLD page's number, "~", the last 8 characters of its page list, "-" and the DocType; an
// external file's last 240 characters of its path, trimmed, "-" and the page. Nullopt for a kind that
// carries no annotations (film references and every other DocType) or a document without page list.
std::optional<QString> AnnotePageKey();

// The database of the annotation numbers of CurrentProject: ANNT<PROJID>.MDB in the central folder.
QString AnnoteDbPath();

// The extensions of a page's marks file and of its note file.
inline const QString kMarksExtension = QStringLiteral("ART");
inline const QString kNoteExtension = QStringLiteral("DAT");

// The annotation file of `number` with extension `extension` ("ART" or "DAT"):
// ANNOTE<PROJID>/<first 5 of 8 digits>/<8 digits>.<extension> in the central folder. With
// `makeFolders` the two folders are made where missing (a failure throws QfError).
QString AnnoteFilePath(qint32 number, const QString& extension, bool makeFolders);

// The number of the page shown (AnnotePageKey) in the current document's data group, both compared
// literally and without regard to letter case; 0 when there is none, when the page has no key, or
// when an error was aborted.
qint32 FindAnnoteID(const QString& key);

// The number of the page shown, given a row when it has none: the largest number plus 1 is taken
// and its row written in one transaction that holds the file's write lock from before the read, so
// two workstations never share a number; a row that meanwhile exists for the page is used instead.
// 0 after "Unable to add annotation ID to the database." (no key, nothing added) or an aborted error.
qint32 NewAnnoteID();

// The number of the page shown, looked up now and kept in CurrentDocument.gAnnoteID: every
// reading and writing of a page's annotation files uses it, never a number left from another page.
qint32 LookUpAnnoteID();

// Removes every row of `number`; a number without rows changes nothing.
void DeleteAnnoteID(qint32 number);

// Deletes the annotation file of `number` with `extension` (a failure is passed over); when the
// page's other annotation file is not there either, the number's rows go too and CurrentDocument
// holds no number; otherwise the row and the number stay for that file.
void RemoveAnnoteFile(qint32 number, const QString& extension);

} // namespace qf
