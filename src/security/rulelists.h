// The stored form of a document security level's load rules: the AUTOFROM and AUTOTO lists of 25
// TAB-ended criteria, one per index field, read into fields and written back, and moved when a
// field of the level's project is removed.
#pragma once
#include <QString>
#include <array>

namespace qf {

// Criteria of index fields 1 to 25 (element 0 is not used).
using RuleListFields = std::array<QString, 26>;

// The fields of a list as SplitTabFields25 splits it; fields the list does not hold are empty.
RuleListFields SplitRuleList(const QString& list);
// Fields 1 to 25, each followed by one TAB (the last one too).
QString JoinRuleList(const RuleListFields& fields);
// The list after index field k (1 to 25) was removed from the project: field k's criterion goes,
// the later ones move down by one and field 25 is empty. A list that was never edited (the empty
// text) stays empty.
QString RemoveRuleListField(const QString& list, int k);
// True when the list holds a criterion for field k (a field that is not empty).
bool RuleListHasCriterion(const QString& list, int k);

} // namespace qf
