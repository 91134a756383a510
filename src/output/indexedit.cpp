// Index value editing without windows: the editor a document opens in, the normalisation table,
// the entry rows' scrolling and the saving of the changed values into the document's index row.
#include "output/indexedit.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/numbers.h"
#include "core/values/dateparse.h"
#include "core/values/dateserial.h"
#include "core/values/indexvalue.h"
#include "core/values/valueformat.h"
#include "core/values/valueparse.h"
#include "db/creators.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include "search/indexrow.h"
#include <QDate>
#include <limits>

namespace qf {
namespace {

// Turns what was typed into entry boxes into stored index values. NormalisedEdit compares the
// boxes with the values shown, through EditOfProject, and passes the changed ones to
// NormaliseIndexValue, which picks a rule by field type. The resulting edit goes to
// SaveDocumentIndexValues, which finds the document's row, opens it for editing, lets
// AssignIndexValues fill the columns and then updates it. Database steps run under RunStep, and an
// Abort there ends the save. AlterEditorFor and EntryRowsTop stand apart and depend on their
// arguments alone.
constexpr int kTextFieldLength = 255;
constexpr int kRowBoxTop = 15;     // the box's top inside its row
constexpr int kRowBoxBottom = 345; // the box's height, 315, and a margin of 30

// The date that a value that is no date becomes: 1 January 1001.
const QDate kNoDate(1001, 1, 1);

// Expects text already trimmed and upper-cased by NormaliseIndexValue. Under Attach the format
// still helps to recognise the word for True, but the result ignores it.
QString NormaliseBoolean(const QString& text, const QString& format, EditRules rules)
{
    // The field's own word for True ("ON" in an On/Off field) is True as well: read by its first
    // character alone it would be False.
    const bool value =
        BooleanFromFirstChar(text) || (!text.isEmpty() && text.compare(FormatBoolean(true, format), Qt::CaseInsensitive) == 0);
    if (rules == EditRules::Attach) return value ? QStringLiteral("True") : QStringLiteral("False");
    return FormatBoolean(value, format);
}

// Currency is rewritten in its format, and text that is no number becomes a formatted 0. The other
// numeric types keep the typed text, so its digits are not rounded or regrouped here.
QString NormaliseNumber(int fieldType, const QString& text, const QString& format, EditRules rules)
{
    const std::optional<double> number = TextToNumber(text, format);
    if (fieldType == ftCurrency) return FormatNumber(number.value_or(0), format);
    if (!number) return QStringLiteral("0");
    // The bounds themselves are accepted: 2147483647 stays as typed, while 3000000000 becomes "0".
    // Under Alter the larger number passes through unchanged.
    if (fieldType == ftNumber && rules == EditRules::Attach) {
        const double leading = LeadingNumber(text);
        if (leading < double(std::numeric_limits<qint32>::min()) || leading > double(std::numeric_limits<qint32>::max()))
            return QStringLiteral("0");
    }
    return text;
}

QString NormaliseDate(const QString& text, const QString& format)
{
    const std::optional<double> serial = TextToDate(text, format);
    // Two failures lead to kNoDate: text that does not parse, and a serial that gives no valid
    // QDate, which the next line catches.
    const QDate date = serial ? DateFromSerial(*serial) : kNoDate;
    return FormatDate(date.isValid() ? date : kNoDate, format);
}

} // namespace

AlterEditor AlterEditorFor(const DocumentRecord& document)
{
    // Tested first, so a record without a document never reaches the choice by type.
    if (document.gDocID <= 0) return AlterEditor::None;
    if (document.gDocDGPath.isEmpty() && document.gDocType == kExternalDocument) return AlterEditor::AttachForm;
    return AlterEditor::IndexForm;
}

QString NormaliseIndexValue(int fieldType, const QString& format, const QString& text, EditRules rules)
{
    // Trimming comes before the type rules, so leading spaces do not use up any of the 255
    // characters of a Text value.
    const QString typed = TrimSpaces(text).toUpper();
    switch (fieldType) {
    case ftBoolean: return NormaliseBoolean(typed, format, rules);
    case ftNumber:
    case ftCurrency:
    case ftDoubleNumber: return NormaliseNumber(fieldType, typed, format, rules);
    case ftDate:
    case ftDocCreationDate: return NormaliseDate(typed, format);
    case ftText: {
        // The cut can expose a space that trimming could not see: with 254 letters, a space and
        // more text, the first 255 characters end in that space, and the loop leaves 254.
        QString cut = typed.left(kTextFieldLength);
        while (cut.endsWith(u' ')) cut.chop(1);
        return cut;
    }
    default: return typed;
    }
}

// Moves the frame no further than needed. With a viewport of 3795 and top 0, row 10 ends at 3315 +
// 345 = 3660 and nothing moves; row 11 ends at 3645 + 345 = 3990, so the new top is -195. From
// there, row 0 lies at -180, above the edge, and the result is -15.
int EntryRowsTop(int top, int idNum, int viewportHeight)
{
    const int t = kEntryRowPitch * idNum + kRowBoxTop;
    if (top + t < 0) return -t;
    if (top + t + kRowBoxBottom > viewportHeight) return viewportHeight - (t + kRowBoxBottom);
    return top;
}

// Element 0 keeps its defaults, as fields count from 1. The comparison is exact, so a difference
// in case or spaces alone marks a field as changed.
IndexValueEdit EditOfProject(const ProjectRecord& project, const std::array<QString, kProjectFieldSlots + 1>& values,
                             const std::array<QString, kProjectFieldSlots + 1>& shown)
{
    IndexValueEdit edit;
    for (int k = 1; k <= kProjectFieldSlots; ++k) {
        edit.types[k] = project.gIDType[k];
        edit.formats[k] = project.gIDFormat[k];
        edit.values[k] = values[k];
        edit.changed[k] = values[k] != shown[k];
    }
    return edit;
}

IndexValueEdit NormalisedEdit(const ProjectRecord& project, const std::array<QString, kProjectFieldSlots + 1>& boxes,
                              const std::array<QString, kProjectFieldSlots + 1>* shown, EditRules rules)
{
    // Without `shown` the boxes are compared with themselves, which marks nothing as changed; the
    // loop then sets the flags. Changes are judged on the raw text, before normalising, so an
    // untouched value is not reformatted into a change.
    IndexValueEdit edit = EditOfProject(project, boxes, shown ? *shown : boxes);
    for (int k = 1; k <= kProjectFieldSlots; ++k) {
        if (!shown) edit.changed[k] = true;
        if (edit.types[k] >= 1 && edit.changed[k])
            edit.values[k] = NormaliseIndexValue(edit.types[k], edit.formats[k], edit.values[k], rules);
    }
    return edit;
}

// On false, columns assigned earlier are still pending in `rs`, and the caller has to cancel the
// update.
bool AssignIndexValues(const QString& procedure, jet::Recordset& rs, const IndexValueEdit& edit, bool rowExists)
{
    for (int n = 1; n <= kProjectFieldSlots; ++n) {
        if (edit.types[n] <= 0 || !edit.changed[n]) continue;
        const QString column = Numbered("IFIELD", n);
        // Reading the old value, converting and assigning form one step, so a Retry repeats all
        // three. Ignore moves on to the next field.
        const StepResult assigned = RunStep(procedure, [&] {
            std::optional<jet::Value> before;
            if (rowExists) before = rs.field(column);
            const std::optional<jet::Value> stored = IndexValueToStore(edit.types[n], edit.values[n], edit.formats[n], before);
            if (!stored)
                throw QfError(jet::err::ConversionError,
                              QStringLiteral("The value \"") + edit.values[n] + QStringLiteral("\" cannot be stored in ") +
                                  column + u'.');
            rs.setField(column, *stored);
        });
        if (assigned == StepResult::Aborted) return false;
    }
    return true;
}

SaveResult SaveDocumentIndexValues(qint32 projId, qint32 indexId, const IndexValueEdit& edit)
{
    if (indexId <= 0) return SaveResult::Aborted;
    const QString procedure = QStringLiteral("SaveDocumentIndexValues");
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body); };

    jet::Database db;
    if (step([&] { db = jet::Database::open(db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), projId)); }) ==
        StepResult::Aborted)
        return SaveResult::Aborted;
    std::optional<IndexRow> found = FindIndexRow(procedure, db, indexId, QStringLiteral("ALL *"), true);
    // No result means the search was given up, whereas table 0 means it ran and found no row; only
    // the latter gets the message.
    if (!found) return SaveResult::Aborted;
    if (found->table == 0) {
        ui::MsgBox(QStringLiteral("Unable to locate Document ID ") + QString::number(indexId) +
                       QStringLiteral(" in the index database."),
                   ui::vbExclamation | ui::vbOKOnly);
        return SaveResult::RowMissing;
    }
    jet::Recordset& rs = found->rs;
    // The row must be in edit mode before its fields are assigned.
    if (step([&] { rs.edit(); }) == StepResult::Aborted) return SaveResult::Aborted;
    if (!AssignIndexValues(procedure, rs, edit, true)) {
        // Drops the columns already assigned, so an Abort halfway does not leave a partly changed
        // row.
        rs.cancelUpdate();
        return SaveResult::Aborted;
    }
    if (step([&] { rs.update(); }) == StepResult::Aborted) return SaveResult::Aborted;
    return SaveResult::Saved;
}

} // namespace qf
