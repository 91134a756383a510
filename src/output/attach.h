// Attaching an external file as a new document of the open project, and altering an attached
// document's values and file, without windows; the hit caption and grid row of a new attachment.
#pragma once
#include "output/indexedit.h"
#include <QString>
#include <QtGlobal>
#include <vector>

namespace qf {

// The data group name, DocType and grid text of an attached document.
inline const QString kAttachedDataGroup = QStringLiteral("ATTACHED");

// The file box's text as Save takes it: every "*" removed, then the spaces at both ends.
QString CleanAttachPath(const QString& text);
// Whether Save may use the path: not empty, and a regular file whose name does not begin with "."
// (this system's hidden files; folders and other special files count as no file either).
enum class AttachFileCheck { Empty, Invalid, Usable };
AttachFileCheck CheckAttachFile(const QString& path);

// Adds the document: its INDEXID one more than the largest over INDEX1..INDEX10 of project
// `projId`, its row in INDEX10 (DATAGROUP "ATTACHED", SECURE 0, TYPE 4, the values of `edit`) and
// its page row in PAGE10 (IMAGELIST `path`), all in one write transaction over both files, so that
// a concurrent attachment or load cannot take the same number and an abandoned attachment leaves
// neither row. The new INDEXID, or 0 when a failing step was answered with Abort.
qint32 AddAttachedDocument(qint32 projId, const IndexValueEdit& edit, const QString& path);

// Writes the changed values of `edit` into the attached document's row in INDEX10 and `path` into
// its page row in PAGE10. False with "Unable to locate document <id> for update." when INDEX10 has
// no such row, with "Unable to locate page document <id> for update." when PAGE10 has none (the
// values stay written), or when a failing step was answered with Abort.
bool UpdateAttachedDocument(qint32 projId, qint32 indexId, const IndexValueEdit& edit, const QString& path);

// The hit count caption after one more document: "Documents <first> to <last + 1>", with
// " - More Remaining" when the caption said so; first = (pagesFetched − 1) × maxRec + 1.
QString RewriteHitCaption(const QString& caption, int pagesFetched, int maxRec);

// The new grid row: the INDEXID, then for grid columns 1 to `lastField` the value of the field the
// column shows (`gridIndx`), Booleans, Currency and dates in their field's display format, then
// "EXT-ATTACHED"; TAB between the cells.
QString AttachedGridRow(qint32 indexId, const IndexValueEdit& edit, const std::vector<qint16>& gridIndx, int lastField);

} // namespace qf
