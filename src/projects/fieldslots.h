// A project's index field definitions as one value: slots 1 to 25, each with the five things a
// PROJECTSETUP row keeps per field, and the moves that adding and removing a field make.
#pragma once
#include "core/fieldtype.h"
#include "db/schemas.h"
#include <QString>
#include <QStringList>
#include <array>

namespace qf::projects {

struct FieldSlot {
    QString name;         // IDNAME
    qint16 type = 0;      // IDTYPE (IFieldType); 0: no field in this slot
    bool indexed = false; // IDINDEXED
    QString format;       // IDFORMAT
    qint16 wildcard = 0;  // WildcardMode, IDOPTIONS as an IDOptionsText
    bool operator==(const FieldSlot&) const = default;
};

// Element 0 is not used: slot k is [k].
using FieldSlots = std::array<FieldSlot, kProjectFieldSlots + 1>;

// The number of defined fields: the slots 1 to c whose type is above 0, counted from slot 1 to
// the first empty one.
int FieldCount(const FieldSlots& fields);
// The names of the defined fields in slot order, as the field list shows them.
QStringList FieldNames(const FieldSlots& fields);
// Slot k taken out: the later fields move down by one and slot 25 is empty.
void RemoveSlot(FieldSlots& fields, int k);
// The type codes and indexed flags by slot, as the column operations and creators take them.
db::FieldTypeCodes TypesOf(const FieldSlots& fields);
db::FieldFlags IndexedOf(const FieldSlots& fields);

} // namespace qf::projects
