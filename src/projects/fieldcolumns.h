// The index columns of a saved project's fields in the ten tables of its INDX<n>.MDB: a field's
// column (and index) added with a value for every document, a field's column dropped with the later
// ones moving down; and the two changes together with the field definitions and load rules they
// keep in step.
#pragma once
#include "db/schemas.h"
#include "projects/fieldslots.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace qf::projects {

// One change of an index table's schema.
struct ColumnChange {
    enum Kind { DropIndex, DropColumn, RenameColumn, RenameIndex } kind;
    QString from;
    QString to; // renames only
    bool operator==(const ColumnChange&) const = default;
};

// The changes that remove field k from one index table whose indexes are `tableIndexes`, in the
// order they must run: IFIELDIDX<k> (when the table has it), IFIELD<k>, then for every later slot
// j with a type above 0 IFIELD<j> -> IFIELD<j-1> and, when the table has it, IFIELDIDX<j> ->
// IFIELDIDX<j-1>. Every new name is one the change before it freed.
std::vector<ColumnChange> ColumnRemovalPlan(int k, const db::FieldTypeCodes& types, const QStringList& tableIndexes);

// Adds IFIELD<k> of the type (108 stored as a date), with IFIELDIDX<k> when indexed and the type is
// not memo, to INDEX1 to INDEX10, and gives every document False, 0, 1/1/1001 or the empty text.
// All ten tables change or none: a step that fails goes to ReportError (Retry repeats it), and
// after Abort or Ignore the change is undone and the result is false.
bool AddIndexFieldColumn(qint32 projId, qint16 type, bool indexed, int k);
// Drops field k's column and index from the ten tables and moves the later fields' columns and
// indexes down, on an exclusive open (another workstation's open fails with 3045). Only the indexes
// a table has are dropped and renamed. All or nothing, as AddIndexFieldColumn.
bool RemoveIndexFieldColumn(qint32 projId, int k, const db::FieldTypeCodes& types, const db::FieldFlags& indexed);

// A field added to a saved project in one transaction: its columns, then its definition in slot k.
bool AddIndexField(qint32 projId, const FieldSlot& field, int k);
// Field k removed from a saved project whose slots are `before`, in one transaction: the columns,
// the definitions (later slots moving down) and the load rules of the project's security levels
// (later criteria moving down, field k's criterion gone). After it committed, one information box
// names the levels that lost a criterion. False when anything failed; nothing has changed then.
bool RemoveIndexField(qint32 projId, int k, const FieldSlots& before);

} // namespace qf::projects
