// The field types and formats of the index field dialog, and its name lookups.
#include "projects/fieldchoices.h"
#include "core/fieldtype.h"
#include "core/helpers.h"

namespace qf::projects {

// The two date types share one list. Codes without a case, unknown ones included, get an empty
// list.
QStringList FieldFormatsOf(qint16 type)
{
    switch (type) {
    case ftBoolean: return {"True/False", "On/Off", "Yes/No"};
    case ftCurrency: return {"Currency"};
    case ftDate:
    case ftDocCreationDate:
        return {"mmm d, yyyy", "mmm d, yy", "mm/dd/yyyy",  "mm/dd/yy",   "m/d/yyyy", "m/d/yy",     "mmm yy",      "mmm yyyy",
                "mmmm yy",     "mmmm yyyy", "dd-mmm-yyyy", "d mmm yyyy", "d mmm yy", "dd/mm/yyyy", "dd mmm yyyy", "d/m/yyyy",
                "d/m/yy",      "d mmm",     "d mmmm",      "mm yyyy",    "mm yy",    "yyyy-mm-dd", "yy-mm-dd"};
    case ftDoubleNumber: return {"General Number", "Currency", "Fixed", "Standard", "Percent", "Scientific"};
    default: return {};
    }
}

// Code 10, for example, is found at index 5, the value of kTextTypePosition.
int FieldTypePosition(qint16 code)
{
    for (int i = 0; i < int(std::size(kFieldTypeChoices)); ++i)
        if (kFieldTypeChoices[i].code == code) return i;
    return -1;
}

// With the names A, B, A and the name A, ownPosition 1 skips the first entry and gives 3. With
// ownPosition 0 nothing is skipped, since i + 1 is at least 1, and the result is 1.
int FieldNamePosition(const QStringList& names, const QString& name, int ownPosition)
{
    for (int i = 0; i < names.size(); ++i)
        if (i + 1 != ownPosition && names[i] == name) return i + 1;
    return 0;
}

QString CleanedName(const QString& text) { return CleanFieldText(text, 255, true); }

} // namespace qf::projects
