// The partition rule of the document tables: the start table, the block switch and the wrap
// after table 10.
#include "db/indexpartition.h"
#include <gtest/gtest.h>

// A table qualifies when it is empty or holds fewer rows than the one before it, and the lowest
// such table wins; if none qualifies the answer is 1, as with all equal or growing counts. For
// 3000, 3000, 1200, table 2 is not smaller than table 1, but table 3 is, so 3 comes back although
// table 4 is empty.
TEST(IndexPartition, StartTableIsTheFirstEmptyOrSmallerThanTheOneBefore)
{
    const struct {
        const char* what;
        // Indexed by table number, 1 to 10; element 0 belongs to no table.
        std::array<qint64, 11> counts;
        int table;
    } cases[] = {
        {"all empty", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        {"3000, 3000, 1200", {0, 3000, 3000, 1200, 0, 0, 0, 0, 0, 0, 0}, 3},
        {"all equal", {0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 1},
        {"table 2 smaller than 1, table 4 empty", {0, 9, 4, 4, 0, 1, 1, 1, 1, 1, 1}, 2},
        {"growing counts", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1},
        {"only table 10 smaller", {0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qf::db::StartTable(c.counts), c.table);
    }
}

TEST(IndexPartition, BlocksStartAtMultiplesOfAThousandAndTablesWrap)
{
    EXPECT_EQ(qf::db::NextTable(1), 2);
    EXPECT_EQ(qf::db::NextTable(9), 10);
    EXPECT_EQ(qf::db::NextTable(10), 1);
    // Zero is a multiple of a thousand too, so it counts as a block start.
    for (qint32 id : {1000, 9000, 10000, 0}) EXPECT_TRUE(qf::db::StartsBlock(id)) << id;
    for (qint32 id : {1, 999, 1001, 9999}) EXPECT_FALSE(qf::db::StartsBlock(id)) << id;
}
