// The reconciliation of an incoming field with the stored one as one table read from the top, the
// type names of the notes and the notes' texts.
#include "load/reconcile.h"
#include "core/fieldtype.h"

namespace qf {
namespace {

// Pseudo-codes of the table: any code, and any of the eight codes that have a name.
constexpr qint16 kAny = -1;
constexpr qint16 kNamed = -2;

// What a row makes of the slot's type.
enum class TypeRule { Incoming, MinusStored, Stored, Zero };

struct ReconcileRow {
    qint16 stored;   // a code, kAny or kNamed
    qint16 incoming; // a code, kAny or kNamed
    bool sameTypes;  // the row needs the two codes to be equal
    TypeRule type;
    FieldNote note; // Name: only when the names differ
};

// The first row that matches decides.
constexpr ReconcileRow kRows[] = {
    {kAny, kAny, true, TypeRule::Incoming, FieldNote::Name},     {kAny, ftNoField, false, TypeRule::MinusStored, FieldNote::None},
    {ftNoField, kNamed, false, TypeRule::Zero, FieldNote::Drop}, {ftText, ftMemo, false, TypeRule::Stored, FieldNote::Truncation},
    {ftMemo, ftText, false, TypeRule::Stored, FieldNote::None},  {kAny, kAny, false, TypeRule::Stored, FieldNote::Conversion},
};

struct TypeName {
    qint16 code;
    const char* name;
};
constexpr TypeName kTypeNames[] = {
    {ftBoolean, "BOOLEAN"}, {ftNumber, "NUMBER"}, {ftCurrency, "CURRENCY"}, {ftDoubleNumber, "DOUBLE NUM."},
    {ftDate, "DATE"},       {ftText, "TEXT"},     {ftMemo, "MEMO"},         {ftDocCreationDate, "DOC. CREATION DATE"},
};

bool Matches(qint16 pattern, qint16 code)
{
    if (pattern == kAny) return true;
    if (pattern == kNamed) return !NoteTypeName(code).isEmpty();
    return pattern == code;
}

// A type's name followed by its line feed, or nothing at all for a code without a name.
QString NamedLine(qint16 code)
{
    const QString name = NoteTypeName(code);
    return name.isEmpty() ? QString() : name + QLatin1Char('\n');
}

} // namespace

FieldReconciliation ReconcileField(qint16 stored, qint16 incoming, bool namesDiffer)
{
    for (const ReconcileRow& row : kRows) {
        if (row.sameTypes ? stored != incoming : !(Matches(row.stored, stored) && Matches(row.incoming, incoming))) continue;
        FieldReconciliation r;
        switch (row.type) {
        case TypeRule::Incoming: r.type = incoming; break;
        case TypeRule::MinusStored: r.type = qint16(-stored); break;
        case TypeRule::Stored: r.type = stored; break;
        case TypeRule::Zero: r.type = 0; break;
        }
        r.note = row.note == FieldNote::Name && !namesDiffer ? FieldNote::None : row.note;
        return r;
    }
    return {stored, FieldNote::Conversion}; // not reached: the last row matches every pair
}

QString NoteTypeName(qint16 code)
{
    for (const TypeName& t : kTypeNames)
        if (t.code == code) return QLatin1String(t.name);
    return QString();
}

QString FieldNoteText(FieldNote note, const QString& incomingName, qint16 incoming, const QString& storedName, qint16 stored)
{
    const QString& n = incomingName;
    const QString& s = storedName;
    const QChar lf(u'\n');
    switch (note) {
    case FieldNote::None: return QString();
    case FieldNote::Drop:
        return QStringLiteral("Incoming Field ") + n +
            QStringLiteral(" is defined but there is no existing defined field in the system databases.  "
                           "Information for this field will not be transferred into the system.");
    case FieldNote::Truncation:
        return QStringLiteral("Incoming Field ") + n +
            QStringLiteral(" is defined as a memo field, but only a textual field is currently defined in the system.  "
                           "Incoming information for this field will be truncated to 255 characters.");
    case FieldNote::Conversion:
        return QStringLiteral("Incoming Field Name: ") + n + lf + QStringLiteral("Incoming Field Type: ") + NamedLine(incoming) +
            QStringLiteral("Existing Field Name: ") + s + lf + QStringLiteral("Existing Field Type: ") + NamedLine(stored) +
            QStringLiteral("System will convert values where possible.") + lf;
    case FieldNote::Name:
        return QStringLiteral("Incoming Field Name: ") + n + lf + QStringLiteral("Existing Field Name: ") + s + lf + lf +
            QStringLiteral("Information from ") + n + QStringLiteral(" will be used to populate field ") + s + QLatin1Char('.') +
            lf;
    }
    return QString();
}

QString DiscrepancyQuestion(const QString& note)
{
    return QStringLiteral("The following index field discrepancy has occurred:\n\n") + note +
        QStringLiteral("\nContinue with load?");
}

} // namespace qf
