// Load rule lists: criteria moving down when an index field is removed.
#include "security/rulelists.h"
#include <gtest/gtest.h>
#include <map>

namespace {

// Lists are built from a map of field number to criterion, so a case names just the fields that
// are set. JoinRuleList writes them with TABs, and RemoveRuleListField must give the same text as
// a list built with the later fields one number lower.
QString List(const std::map<int, QString>& fields)
{
    qf::RuleListFields f;
    for (const auto& [k, v] : fields) f[size_t(k)] = v;
    return qf::JoinRuleList(f);
}

TEST(RuleLists, RemovedFieldsCriterionGoesAndLaterOnesMoveDown)
{
    const QString tabs25 = QString(25, '\t');
    const struct {
        const char* what;
        QString list;
        int k;
        QString expected;
    } cases[] = {
        {"field 2 of a list with 1, 2 and 4", List({{1, "A"}, {2, "B"}, {4, "D"}}), 2, List({{1, "A"}, {3, "D"}})},
        {"field 25 set", List({{24, "X"}, {25, "Y"}}), 24, List({{24, "Y"}})},
        {"field 25 removed", List({{25, "Y"}}), 25, tabs25},
        {"a field without criterion", List({{3, "C"}}), 1, List({{2, "C"}})},
        {"a list never edited", "", 3, ""},
        {"a short list without its last TAB", "A\tB\tC", 1, List({{1, "B"}, {2, "C"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For the first case, removing field 2 drops "B", leaves "A" in field 1 and moves "D" from
        // field 4 to 3.
        EXPECT_EQ(qf::RemoveRuleListField(c.list, c.k), c.expected);
    }
    // One criterion still gives 25 TABs, one after each field.
    EXPECT_EQ(List({{1, "A"}}).count('\t'), 25);
    EXPECT_TRUE(qf::RuleListHasCriterion(List({{4, "D"}}), 4));
    EXPECT_FALSE(qf::RuleListHasCriterion(List({{4, "D"}}), 3));
    EXPECT_FALSE(qf::RuleListHasCriterion("", 1));
}

} // namespace
