// Load rule lists: splitting, joining and the move of criteria when an index field is removed.
#include "security/rulelists.h"
#include "core/helpers.h"
#include <QStringList>

namespace qf {

RuleListFields SplitRuleList(const QString& list)
{
    QStringList parts;
    SplitTabFields25(list, parts); // a short list fills the fields it holds
    RuleListFields fields;
    for (int n = 1; n < int(fields.size()) && n <= parts.size(); ++n) fields[size_t(n)] = parts[n - 1];
    return fields;
}

QString JoinRuleList(const RuleListFields& fields)
{
    QString list;
    for (size_t n = 1; n < fields.size(); ++n) list += fields[n] + QLatin1Char('\t');
    return list;
}

QString RemoveRuleListField(const QString& list, int k)
{
    if (list.isEmpty() || k < 1 || k >= int(RuleListFields().size())) return list;
    RuleListFields fields = SplitRuleList(list);
    for (size_t n = size_t(k); n + 1 < fields.size(); ++n) fields[n] = fields[n + 1];
    fields.back().clear();
    return JoinRuleList(fields);
}

bool RuleListHasCriterion(const QString& list, int k)
{
    const RuleListFields fields = SplitRuleList(list);
    return k >= 1 && k < int(fields.size()) && !fields[size_t(k)].isEmpty();
}

} // namespace qf
