// How a project's documents are spread over the tables INDEX1 to INDEX10 (and PAGE1 to PAGE10):
// blocks of kIndexBlock INDEXIDs, each block in one table, the tables taken in turn.
#pragma once
#include "core/fieldtype.h"
#include <QtGlobal>
#include <array>

namespace qf::db {

// A writer of document rows moves to the next table whenever the INDEXID it has just assigned is a
// multiple of this, so that each block of INDEXIDs lies in one table.
constexpr qint32 kIndexBlock = 1000;

// The table a writer starts in, from the row counts of tables 1 to 10 (element 0 not used): the
// first that is empty or holds fewer rows than the table before it, else table 1.
int StartTable(const std::array<qint64, kIndexTables + 1>& rowCounts);

// The table after `table`: 10 is followed by 1.
int NextTable(int table);

// True when the document whose INDEXID is `indexId` starts a new block, and so a new table.
constexpr bool StartsBlock(qint32 indexId) { return indexId % kIndexBlock == 0; }

} // namespace qf::db
