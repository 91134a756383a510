// How an incoming index field meets the stored field of the same slot when a load verifies an
// existing project: the type the import converts to, and the note that tells the administrator.
#pragma once
#include <QString>
#include <QtGlobal>

namespace qf {

// The notes a field difference gives (none: nothing to tell).
enum class FieldNote { None, Name, Drop, Truncation, Conversion };

struct FieldReconciliation {
    qint16 type = 0; // the slot's IDTypes value on return
    FieldNote note = FieldNote::None;
};

// The decision for one slot, stored type `stored` and incoming type `incoming` (IFieldType codes,
// 0 for no field): the same type keeps it (a name note when the names differ); no incoming field
// gives minus the stored type; otherwise the action table: a field the project lacks is dropped
// (0), a memo meeting a text field is cut to it (10), a text meeting a memo field is taken as
// memo (12), and any other pair is converted to the stored type.
FieldReconciliation ReconcileField(qint16 stored, qint16 incoming, bool namesDiffer);

// The name a type has in the notes ("BOOLEAN", "NUMBER", ..., "DOC. CREATION DATE"); empty for a
// code without one.
QString NoteTypeName(qint16 code);

// The note's text for the incoming field `incomingName` of type `incoming` meeting the stored field
// `storedName` of type `stored`; lines end with a line feed alone.
QString FieldNoteText(FieldNote note, const QString& incomingName, qint16 incoming, const QString& storedName, qint16 stored);

// The question an interactive load asks about a note.
QString DiscrepancyQuestion(const QString& note);

} // namespace qf
