// What the index field dialog offers: the eight field types in their list order with their codes,
// the display formats of each type, and the lookups its OK and its activation make.
#pragma once
#include <QString>
#include <QStringList>

namespace qf::projects {

struct FieldTypeChoice {
    const char* caption;
    qint16 code; // IFieldType
};

// The type list in its order; "Text" (position 5) is selected in a new field.
inline constexpr FieldTypeChoice kFieldTypeChoices[] = {
    {"Boolean", 1},
    {"Currency", 5},
    {"Date", 8},
    {"Memo (long text)", 12},
    {"Number", 4},
    {"Text", 10},
    {"Doc. Creation Date", 108},
    {"Double Number", 7},
};
constexpr int kTextTypePosition = 5;

// The display formats a type offers, in list order; none for Memo, Number and Text.
QStringList FieldFormatsOf(qint16 type);
// The list position of the type with that code, searching from the first; -1 when none has it.
int FieldTypePosition(qint16 code);
// The position (from 1) of the first entry of `names` equal to `name` (exactly), the entry at
// `ownPosition` (from 1; 0 for none) left out; 0 when no other entry holds it.
int FieldNamePosition(const QStringList& names, const QString& name, int ownPosition);
// A field or project name as stored: CleanFieldText with 255 characters and "*" removed.
QString CleanedName(const QString& text);

} // namespace qf::projects
