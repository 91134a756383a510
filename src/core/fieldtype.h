// The index field type codes (IFieldType) of a project's field definitions, and the groups of
// types that formatting, criteria, loading and index editing treat alike.
#pragma once

namespace qf {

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
