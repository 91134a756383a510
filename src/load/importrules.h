// The rules of the index import frame that need no database: the field list's counts, the start
// table and the block switch of IndexPartition, and the divisor that keeps the progress bar small.
#pragma once
#include "db/schemas.h"
#include <array>

namespace qf {

// IndexPartition: the import moves to the next table whenever the INDEXID it has just assigned is
// a multiple of this, so that each block of INDEXIDs lies in one table.
constexpr qint32 kIndexBlock = 1000;
// Progress is shown, and Cancel read, whenever the INDEXID just assigned is a multiple of this.
constexpr qint32 kProgressEvery = 10;

struct FieldCounts {
    int total = 0; // the slots from 1 up to the first 0
    int group = 0; // those of them that the source supplies (positive)
};

// Counts the field list and replaces every counted slot by its absolute value, in `fields`.
FieldCounts CountFieldList(db::FieldTypeCodes& fields);

// The table the import starts in, from the row counts of tables 1 to 10 (element 0 not used): the
// first that is empty or holds fewer rows than the table before it, else table 1.
int StartTable(const std::array<qint64, 11>& rowCounts);

// The table after `table`: 10 is followed by 1.
int NextTable(int table);

// True when the document whose INDEXID is `indexId` starts a new block, and so a new table.
constexpr bool StartsBlock(qint32 indexId) { return indexId % kIndexBlock == 0; }

// 1000 above a million documents, 100 above 100,000, 10 above 10,000, else 1.
qint32 ProgressDivisor(qint64 documents);

} // namespace qf
