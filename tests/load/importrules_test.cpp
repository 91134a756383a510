// The import frame's rules without a database: the field list's counts and the divisor of the
// progress bar.
#include "load/importrules.h"
#include <gtest/gtest.h>

using qf::db::FieldTypeCodes;

namespace {

// Checks two pure functions against tables of cases: the counting of a field list, which also
// rewrites the list in place, and the choice of a divisor from a document count. Codes fills the
// lists from slot 1 and leaves slot 0 and the unused slots at zero.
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
    // A negative code counts in the total but not for the group, and comes back positive. In {4,
    // 10, -8, 0, 12} that gives 3 and 2, and the 12 behind the gap is neither counted nor changed.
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

TEST(ImportRules, ProgressDivisorGrowsWithTheDocuments)
{
    // Each limit belongs to the smaller divisor: 10000 still gives 1, and 10001 gives 10.
    const struct {
        qint64 documents;
        qint32 divisor;
    } cases[] = {
        {0, 1}, {10000, 1}, {10001, 10}, {25000, 10}, {100000, 10}, {100001, 100}, {1000000, 100}, {1000001, 1000},
    };
    for (const auto& c : cases) EXPECT_EQ(qf::ProgressDivisor(c.documents), c.divisor) << c.documents;
}
