// The import frame's rules without a database: the field list's counts, the start table, the block
// switch with its wrap after table 10, and the divisor of the progress bar.
#include "load/importrules.h"
#include <gtest/gtest.h>

using qf::db::FieldTypeCodes;

namespace {

FieldTypeCodes Codes(std::initializer_list<qint16> values)
{
    FieldTypeCodes codes{};
    size_t n = 1;
    for (qint16 c : values) codes[n++] = c;
    return codes;
}

} // namespace

TEST(ImportRules, FieldListIsCountedUpToTheFirstEmptySlot)
{
    const struct {
        const char* what;
        FieldTypeCodes in;
        int total, group;
        FieldTypeCodes out;
    } cases[] = {
        {"a project field the group lacks, then a gap", Codes({4, 10, -8, 0, 12}), 3, 2, Codes({4, 10, 8, 0, 12})},
        {"no field", Codes({}), 0, 0, Codes({})},
        {"only the project's fields", Codes({-1, -10}), 2, 0, Codes({1, 10})},
        {"all 25 slots",
         [] {
             FieldTypeCodes c{};
             for (size_t n = 1; n <= 25; ++n) c[n] = 10;
             return c;
         }(),
         25, 25,
         [] {
             FieldTypeCodes c{};
             for (size_t n = 1; n <= 25; ++n) c[n] = 10;
             return c;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FieldTypeCodes codes = c.in;
        const qf::FieldCounts counts = qf::CountFieldList(codes);
        EXPECT_EQ(counts.total, c.total);
        EXPECT_EQ(counts.group, c.group);
        EXPECT_EQ(codes, c.out);
    }
}

TEST(ImportRules, StartTableIsTheFirstEmptyOrSmallerThanTheOneBefore)
{
    const struct {
        const char* what;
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
        EXPECT_EQ(qf::StartTable(c.counts), c.table);
    }
}

TEST(ImportRules, BlocksStartAtMultiplesOfAThousandAndTablesWrap)
{
    EXPECT_EQ(qf::NextTable(1), 2);
    EXPECT_EQ(qf::NextTable(9), 10);
    EXPECT_EQ(qf::NextTable(10), 1);
    for (qint32 id : {1000, 9000, 10000, 0}) EXPECT_TRUE(qf::StartsBlock(id)) << id;
    for (qint32 id : {1, 999, 1001, 9999}) EXPECT_FALSE(qf::StartsBlock(id)) << id;
}

TEST(ImportRules, ProgressDivisorGrowsWithTheDocuments)
{
    const struct {
        qint64 documents;
        qint32 divisor;
    } cases[] = {
        {0, 1}, {10000, 1}, {10001, 10}, {25000, 10}, {100000, 10}, {100001, 100}, {1000000, 100}, {1000001, 1000},
    };
    for (const auto& c : cases) EXPECT_EQ(qf::ProgressDivisor(c.documents), c.divisor) << c.documents;
}
