// The four writes of a saved project's field definitions on its PROJECTSETUP row.
#include "projects/fielddefs.h"
#include "core/errors.h"
#include "core/fieldtype.h"
#include "core/helpers.h"
#include "core/project.h"
#include "core/session.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include <functional>

namespace qf::projects {
namespace {

// Opens the project's row for update and runs `change` on it; false when a step was aborted or
// the row is missing (its message shown) or `change` says so.
bool ChangeRowIn(jet::Database& sys, const QString& procedure, qint32 projId, const QString& columns, const QString& missingText,
                 const std::function<bool(jet::Recordset&)>& change)
{
    jet::Recordset row;
    // Only Aborted ends the work here. A failed open that was ignored passes on and is caught by
    // the isOpen() test below.
    if (RunStep(procedure, [&] {
            row = sys.openDynaset(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM PROJECTSETUP WHERE PROJID = ") +
                                  QString::number(projId));
        }) == StepResult::Aborted)
        return false;
    // isOpen() has to be asked first, as the recordset is still closed after an ignored failure.
    // That case shows the same message as a missing row.
    if (!row.isOpen() || row.noRows()) {
        // The ID and a full stop complete the sentence, for example "Unable to locate project ID
        // 12.", so missingText must end with a space.
        ui::MsgBox(missingText + QString::number(projId) + QLatin1Char('.'), ui::vbExclamation | ui::vbOKOnly);
        return false;
    }
    // The callback must leave the row in edit mode, which EditSteps does, because update()
    // follows. When it returns false the update is skipped and nothing is stored.
    if (!change(row)) return false;
    // Set only after update() has returned. If the update fails and the user ignores it, the step
    // is not Aborted, yet the result is still false.
    bool written = false;
    if (RunStep(procedure, [&] {
            row.update();
            written = true;
        }) == StepResult::Aborted)
        return false;
    return written;
}

// For changes that stand alone: it opens the system database itself and closes the gap to
// ChangeRowIn, which expects an open one.
bool ChangeRow(const QString& procedure, qint32 projId, const QString& columns, const QString& missingText,
               const std::function<bool(jet::Recordset&)>& change)
{
    jet::Database sys;
    if (RunStep(procedure, [&] { sys = jet::Database::open(SystemDbFile()); }) == StepResult::Aborted) return false;
    return ChangeRowIn(sys, procedure, projId, columns, missingText, change);
}

// Runs the edits of a row as steps; false when one was aborted.
bool EditSteps(const QString& procedure, jet::Recordset& row, const std::function<void()>& edits)
{
    return RunStep(procedure, [&] {
               // edit() belongs to the same step as the edits, since Jet accepts field values only
               // after it. A Retry therefore begins with edit() again.
               row.edit();
               edits();
           }) != StepResult::Aborted;
}

// Sets the five columns of one slot together, so that no slot ends up with the name of one field
// and the type of another. The row must be in edit mode, and nothing is stored until ChangeRowIn
// calls update(). Taking jet::Value lets the removal pass on what it read from another slot
// without converting it.
void WriteSlot(jet::Recordset& row, int k, const jet::Value& type, const jet::Value& indexed, const jet::Value& name,
               const jet::Value& format, const jet::Value& options)
{
    row.setField(Numbered("IDTYPE", k), type);
    row.setField(Numbered("IDINDEXED", k), indexed);
    row.setField(Numbered("IDNAME", k), name);
    row.setField(Numbered("IDFORMAT", k), format);
    row.setField(Numbered("IDOPTIONS", k), options);
}

} // namespace

// Opens the system database for a single write and hands over to the overload below. Code that
// combines the write with other changes, as AddIndexField does, calls that overload with its own
// open database.
bool SetIndexFieldDefinition(qint32 projId, qint16 type, bool indexed, const QString& name, const QString& format,
                             qint16 wildcardMode, int k)
{
    jet::Database sys;
    if (RunStep(QStringLiteral("SetIndexFieldDefinition"), [&] { sys = jet::Database::open(SystemDbFile()); }) ==
        StepResult::Aborted)
        return false;
    return SetIndexFieldDefinition(sys, projId, type, indexed, name, format, wildcardMode, k);
}

bool SetIndexFieldDefinition(jet::Database& central, qint32 projId, qint16 type, bool indexed, const QString& name,
                             const QString& format, qint16 wildcardMode, int k)
{
    const QString procedure = QStringLiteral("SetIndexFieldDefinition");
    // All columns are selected because the names of the slot's columns depend on k.
    return ChangeRowIn(central, procedure, projId, QStringLiteral("*"), QStringLiteral("Unable to locate record for project ID "),
                       [&](jet::Recordset& row) {
                           return EditSteps(procedure, row, [&] {
                               // The whole slot is overwritten, whatever it held before. The
                               // wildcard mode is stored as the text that IDOptionsText makes of
                               // it.
                               WriteSlot(row, k, jet::Value::integer(type), jet::Value::boolean(indexed), jet::Value::text(name),
                                         jet::Value::text(format), jet::Value::text(IDOptionsText(wildcardMode)));
                           });
                       });
}

// The stand-alone form; RemoveIndexField calls the overload below, so that the definitions change
// together with the columns and load rules.
bool RemoveIndexFieldDefinition(qint32 projId, int k)
{
    jet::Database sys;
    if (RunStep(QStringLiteral("RemoveIndexFieldDefinition"), [&] { sys = jet::Database::open(SystemDbFile()); }) ==
        StepResult::Aborted)
        return false;
    return RemoveIndexFieldDefinition(sys, projId, k);
}

// With k = 3, slot 4 is copied to slot 3, slot 5 to slot 4 and so on up to the last slot, which is
// then cleared. All of this happens in the edit buffer of one row, so a single update() stores the
// shift.
bool RemoveIndexFieldDefinition(jet::Database& central, qint32 projId, int k)
{
    const QString procedure = QStringLiteral("RemoveIndexFieldDefinition");
    return ChangeRowIn(central, procedure, projId, QStringLiteral("*"),
                       QStringLiteral("Unable to locate the record for project ID "), [&](jet::Recordset& row) {
                           return EditSteps(procedure, row, [&] {
                               // Ascending order reads every slot before it is overwritten.
                               for (int j = k + 1; j <= kProjectFieldSlots; ++j)
                                   WriteSlot(row, j - 1, row.field(Numbered("IDTYPE", j)), row.field(Numbered("IDINDEXED", j)),
                                             row.field(Numbered("IDNAME", j)), row.field(Numbered("IDFORMAT", j)),
                                             row.field(Numbered("IDOPTIONS", j)));
                               // The last slot has no successor to copy from, and without this its
                               // field would stand in two slots. When k is the last slot the loop
                               // does not run, and this call alone removes the field.
                               WriteSlot(row, kProjectFieldSlots, jet::Value::integer(0), jet::Value::boolean(false),
                                         jet::Value::text(QString()), jet::Value::text(QString()),
                                         jet::Value::text(IDOptionsText(0)));
                           });
                       });
}

bool RenameIndexField(qint32 projId, int k, const QString& newName)
{
    const QString procedure = QStringLiteral("RenameIndexField");
    return ChangeRow(
        procedure, projId, QStringLiteral("*"), QStringLiteral("Unable to locate project ID "), [&](jet::Recordset& row) {
            for (int j = 1; j <= kProjectFieldSlots; ++j) {
                // The field's own slot is left out, so giving it the name it already has is not
                // refused.
                if (j == k) continue;
                const jet::Value other = row.field(Numbered("IDNAME", j));
                // Null names count as free. The comparison is exact, so a name that differs only
                // in case is accepted.
                if (other.isNull() || other.toString() != newName) continue;
                ui::MsgBox(newName + QStringLiteral(" is already in use by index field # ") + QString::number(j) +
                               QLatin1Char('.'),
                           ui::vbInformation | ui::vbOKOnly);
                // The refusal comes before edit() was called, and ChangeRowIn then returns without
                // an update, so the row stays as it was.
                return false;
            }
            // One column of one row is all that changes. The index tables need no work, because
            // their columns are named by slot number and not by field name.
            return EditSteps(procedure, row, [&] { row.setField(Numbered("IDNAME", k), jet::Value::text(newName)); });
        });
}

bool SetIndexFieldWildcards(qint32 projId, int k, qint16 wildcardMode)
{
    const QString procedure = QStringLiteral("SetIndexFieldWildcards");
    // Only the options column of slot k is selected, so the recordset holds no other column that
    // this change could touch.
    return ChangeRow(
        procedure, projId, Numbered("IDOPTIONS", k), QStringLiteral("Unable to locate project ID "), [&](jet::Recordset& row) {
            return EditSteps(procedure, row,
                             [&] { row.setField(Numbered("IDOPTIONS", k), jet::Value::text(IDOptionsText(wildcardMode))); });
        });
}

} // namespace qf::projects
