// The rules of the index import frame that need no database: the field list's counts and the
// divisor that keeps the progress bar small (the partition rule is db/indexpartition.h).
#pragma once
#include "db/schemas.h"
#include <array>

namespace qf {

// Progress is shown, and Cancel read, whenever the INDEXID just assigned is a multiple of this.
constexpr qint32 kProgressEvery = 10;

struct FieldCounts {
    int total = 0; // the slots from 1 up to the first 0
    int group = 0; // those of them that the source supplies (positive)
};

// Counts the field list and replaces every counted slot by its absolute value, in `fields`.
FieldCounts CountFieldList(db::FieldTypeCodes& fields);

// 1000 above a million documents, 100 above 100,000, 10 above 10,000, else 1.
qint32 ProgressDivisor(qint64 documents);

} // namespace qf
