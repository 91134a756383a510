// Index value editing without windows: which editor a document opens in, the normalisation of a
// typed value by its field type, the scrolling of the entry rows and the saving of an index row.
#pragma once
#include "core/fieldtype.h"
#include "core/session.h"
#include <QString>
#include <QtGlobal>
#include <array>

namespace qf {

// Texts by field number 1 to 25 (element 0 unused), as the entry boxes and CurrentDocument hold them.
using FieldTexts = std::array<QString, kProjectFieldSlots + 1>;

// The editor that "Alter Document Indexes" opens for a document.
enum class AlterEditor {
    None,       // no current document: the command does nothing
    IndexForm,  // frmAlterIndex, "Alter Index Values"
    AttachForm, // frmAttach in its alter mode: an attached file (DocType 4 without a registered data group)
};
AlterEditor AlterEditorFor(const DocumentRecord& document);

// The two editors normalise alike except for Booleans and Numbers: the index editor shows a
// Boolean in its field's format, the attachment editor keeps "True"/"False" and turns a Number
// beyond the range of a Long into "0".
enum class EditRules { Alter, Attach };

// The value that a box's `text` becomes in a field of `fieldType` with display format `format`:
// trimmed and upper-cased, then treated by the type (Boolean True when it is the field's own word
// for True or begins with T, Y or 1; numbers "0" when not numeric; dates 1 January 1001 when not a
// date, shown in the format; Text cut to 255 characters without trailing spaces).
QString NormaliseIndexValue(int fieldType, const QString& format, const QString& text, EditRules rules);

// The entry panel's rows in twips: row k − 1 shows field k, 330 apart.
inline constexpr int kEntryRowPitch = 330;
inline constexpr int kAlterViewportHeight = 3795;  // 11 rows
inline constexpr int kAttachViewportHeight = 3000; // 9 rows
// The moving frame's new Top (0 or below) that brings row `idNum`'s box into a viewport of
// `viewportHeight` twips, from the Top `top` it has now.
int EntryRowsTop(int top, int idNum, int viewportHeight);

// The values of one document to save: by field 1 to 25 the type, display format and text, and
// whether the user changed the box. Unchanged values are not written, so a value shown in a
// format that does not read back as typed is stored as it was.
struct IndexValueEdit {
    std::array<qint16, kProjectFieldSlots + 1> types{};
    std::array<QString, kProjectFieldSlots + 1> formats{};
    std::array<QString, kProjectFieldSlots + 1> values{};
    std::array<bool, kProjectFieldSlots + 1> changed{};
};
// The edit of the open project's fields for `values`, each counted changed when it differs from
// the document's value `shown` (exactly, as the box was filled).
IndexValueEdit EditOfProject(const ProjectRecord& project, const std::array<QString, kProjectFieldSlots + 1>& values,
                             const std::array<QString, kProjectFieldSlots + 1>& shown);

// The edit as Save takes it: each box the user changed normalised by its field's type under
// `rules`, the others as they are; without `shown` (a new document) every box counts as changed.
IndexValueEdit NormalisedEdit(const ProjectRecord& project, const std::array<QString, kProjectFieldSlots + 1>& boxes,
                              const std::array<QString, kProjectFieldSlots + 1>* shown, EditRules rules);

namespace jet {
class Recordset;
}
// Assigns the changed values of `edit` to the IFIELD columns of the row being edited or added in
// `rs`, each through the value its field's display form reads back as (the column's value before
// kept where the text still shows it, `rowExists`); a value its column cannot take is error 3421.
// Each assignment is one step under ReportError; false when one was answered with Abort.
bool AssignIndexValues(const QString& procedure, jet::Recordset& rs, const IndexValueEdit& edit, bool rowExists);

enum class SaveResult { Saved, RowMissing, Aborted };

// Writes the changed values of document `indexId` into its row in INDEX1..INDEX10 of the project
// `projId`'s INDX<n>.MDB (the first table that holds it). A missing row shows "Unable to locate
// Document ID <id> in the index database."; a failing step goes to ReportError (a value its column
// cannot take is error 3421): Retry repeats it, Ignore leaves that column, Abort leaves the row.
SaveResult SaveDocumentIndexValues(qint32 projId, qint32 indexId, const IndexValueEdit& edit);

} // namespace qf
