// How many index field slots and index tables a project has, the index field type codes
// (IFieldType) of its field definitions, and the groups of types that formatting, criteria,
// loading and index editing treat alike.
#pragma once

namespace qf {

// Index field slots of a project; arrays by slot have an unused element 0 so that slot n is [n].
constexpr int kProjectFieldSlots = 25;

// The index tables of a project's index database (INDEX1 to INDEX10); arrays by table have an
// unused element 0 so that table t is [t].
constexpr int kIndexTables = 10;

// IDTYPE<n> of PROJECTSETUP; 0 marks a slot without a field.
enum IFieldType : short {
    ftNoField = 0,
    ftBoolean = 1,
    ftNumber = 4,
    ftCurrency = 5,
    ftDoubleNumber = 7,
    ftDate = 8,
    ftText = 10,
    ftMemo = 12,
    ftDocCreationDate = 108,
};

constexpr bool IsNumberFieldType(int type) { return type == ftNumber || type == ftCurrency || type == ftDoubleNumber; }
constexpr bool IsDateFieldType(int type) { return type == ftDate || type == ftDocCreationDate; }
constexpr bool IsTextFieldType(int type) { return type == ftText || type == ftMemo; }

} // namespace qf
