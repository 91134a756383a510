// The partition rule of the INDEX and PAGE tables, shared by every writer of document rows.
#include "db/indexpartition.h"

namespace qf::db {

int StartTable(const std::array<qint64, kIndexTables + 1>& rowCounts)
{
    for (int t = 1; t <= kIndexTables; ++t)
        if (rowCounts[size_t(t)] == 0 || (t >= 2 && rowCounts[size_t(t)] < rowCounts[size_t(t - 1)])) return t;
    return 1;
}

int NextTable(int table) { return table % kIndexTables + 1; }

} // namespace qf::db
