// The field fields of a project definition: counting, listing, removing with the shift.
#include "projects/fieldslots.h"

namespace qf::projects {

// These helpers treat a type above 0 as a defined field and leave element 0 alone. FieldCount
// stops at the first gap while FieldNames skips gaps, so they agree only while the defined slots
// are contiguous, which RemoveSlot preserves.
int FieldCount(const FieldSlots& fields)
{
    int c = 0;
    while (c + 1 < int(fields.size()) && fields[size_t(c + 1)].type > 0) ++c;
    return c;
}

QStringList FieldNames(const FieldSlots& fields)
{
    QStringList names;
    for (size_t k = 1; k < fields.size(); ++k)
        if (fields[k].type > 0) names << fields[k].name;
    return names;
}

void RemoveSlot(FieldSlots& fields, int k)
{
    if (k < 1 || k >= int(fields.size())) return;
    // Walking upwards reads each slot before it is overwritten: for k = 24, slot 25 goes to 24.
    for (size_t j = size_t(k); j + 1 < fields.size(); ++j) fields[j] = fields[j + 1];
    fields.back() = FieldSlot{};
}

db::FieldTypeCodes TypesOf(const FieldSlots& fields)
{
    db::FieldTypeCodes types{};
    for (size_t k = 1; k < fields.size(); ++k) types[k] = fields[k].type;
    return types;
}

db::FieldFlags IndexedOf(const FieldSlots& fields)
{
    db::FieldFlags flags{};
    for (size_t k = 1; k < fields.size(); ++k) flags[k] = fields[k].indexed;
    return flags;
}

} // namespace qf::projects
