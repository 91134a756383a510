// Building a security level's load-rule condition: the lists split per field, the project's
// definition loaded, the rows checked as the criteria panel checks them, the groups joined.
#include "search/loadrule.h"
#include "core/helpers.h"
#include "core/project.h"
#include "core/session.h"
#include "search/condition.h"
#include <QStringList>

namespace qf {
namespace {

// Field k of a TAB list in rows[k]; a field that the list lacks stays empty.
void ReadList(const QString& list, CriteriaBoxes& boxes, QString CriteriaRow::*box)
{
    QStringList fields;
    SplitTabFields25(list, fields); // fewer or more than 25 fields are taken as they come
    for (int k = 1; k <= kProjectFieldSlots && k <= fields.size(); ++k) boxes.rows[k].*box = fields[k - 1];
}

} // namespace

bool BuildCriteriaWhere(const QString& FromList, const QString& ToList, const QString& JoinOp, bool Interactive, qint32 ProjID,
                        qint16& ErrField, bool& ErrInTo, QString& WhereText, CriteriaValueSink* boxes)
{
    ErrField = 0;
    ErrInTo = false;
    WhereText.clear();
    if (!ConditionJoinWord(JoinOp)) return false;

    CriteriaBoxes criteria;
    ReadList(FromList, criteria, &CriteriaRow::From);
    ReadList(ToList, criteria, &CriteriaRow::To);
    if (!LoadProjectInfo(ProjID)) return false;

    const CriteriaChecks checks{.showMessages = Interactive}; // no automatic wildcards, no catch-all
    const CriteriaVerdict verdict = CheckCriteria(criteria, CurrentProject, checks, Interactive ? boxes : nullptr);
    if (!verdict.passed) {
        ErrField = verdict.row;
        ErrInTo = verdict.inTo;
        return false;
    }
    const auto condition = CriteriaCondition(criteria, CurrentProject, JoinOp);
    if (!condition) return false;
    WhereText = *condition;
    return true;
}

} // namespace qf
