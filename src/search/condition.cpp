// Building conditions from checked criteria: the conditions of each field type, the full-text group,
// and the search's condition that finds every document when no field contributes.
#include "search/condition.h"
#include "core/fieldtype.h"
#include "core/values/valueparse.h"
#include "search/criteriaterms.h"
#include "search/criteriavalues.h"
#include <QStringList>

namespace qf {
namespace {

// The condition that holds for every row of an index table.
const QString kEveryDocument = QStringLiteral(" (TRUE ) ");

// What comes before a term's column: nothing for the first term of a group or an unmarked one,
// else the operator the term carries.
QString Joiner(qsizetype position, const QString& term)
{
    const QChar mark = TermMark(term);
    if (position == 0 || mark.isNull()) return QString();
    return mark == u'&' ? QStringLiteral("AND ") : QStringLiteral("OR ");
}

QString LikeCondition(const QString& column, const QString& pattern)
{
    return column + QStringLiteral(" LIKE ") + SqlCriteriaPattern(pattern) + QLatin1Char(' ');
}

// A Boolean field reads its whole From text: Yes, True, 1 and On find True; "*" finds every value.
QString BooleanGroup(const QString& column, const QString& from)
{
    if (from == QLatin1String("*")) return LikeCondition(column, from);
    const bool isTrue = BooleanFromFirstChar(from) || from == QLatin1String("ON");
    return column + (isTrue ? QStringLiteral(" = TRUE ") : QStringLiteral(" = FALSE "));
}

// Empty when the From value holds no term; nothing when a value cannot be read.
std::optional<QString> RangeGroup(const RangeKind& kind, const QString& column, const QString& format, const CriteriaRow& row)
{
    const QStringList terms = SplitCriteriaTerms(row.From, true);
    if (terms.size() == 1 && TermValue(terms.front()).isEmpty()) return QString();
    // A date the check read is taken as it was read: the box shows it in the display format.
    const bool single = terms.size() == 1;
    const auto literal = [&](const QString& text, bool fromRead, const std::optional<double>& read) -> std::optional<QString> {
        if (fromRead && read) return RangeLiteral(kind, *read);
        const auto value = ReadRangeValue(kind, text, format);
        if (!value) return std::nullopt;
        return RangeLiteral(kind, *value);
    };
    if (!row.To.isEmpty()) {
        const auto low = literal(TermValue(terms.front()), single, row.FromDate);
        const auto high = literal(row.To, true, row.ToDate);
        if (!low || !high) return std::nullopt;
        return column + QStringLiteral(" BETWEEN ") + *low + QStringLiteral(" AND ") + *high + QLatin1Char(' ');
    }
    QString group;
    for (qsizetype t = 0; t < terms.size(); ++t) {
        const QString v = TermValue(terms[t]);
        group += Joiner(t, terms[t]);
        if (v.contains(QLatin1Char('*'))) {
            group += LikeCondition(column, v);
            continue;
        }
        const auto lit = literal(v, single, row.FromDate);
        if (!lit) return std::nullopt;
        group += column + QLatin1String(kind.exactOperator) + *lit + QLatin1Char(' ');
    }
    return group;
}

// Each term a LIKE pattern; `wrap` puts "*" around a term that does not begin or end with one.
QString PatternGroup(const QString& column, const QString& criteria, bool wrap)
{
    const QStringList terms = SplitCriteriaTerms(criteria, true);
    QString group;
    for (qsizetype t = 0; t < terms.size(); ++t) {
        QString v = TermValue(terms[t]);
        if (wrap && !v.startsWith(QLatin1Char('*'))) v.prepend(QLatin1Char('*'));
        if (wrap && !v.endsWith(QLatin1Char('*'))) v.append(QLatin1Char('*'));
        group += Joiner(t, terms[t]) + LikeCondition(column, v);
    }
    return group;
}

// The conditions of field `field`'s row; empty when it contributes no group.
std::optional<QString> FieldGroup(int type, int field, const QString& format, const CriteriaRow& row)
{
    const QString column = QStringLiteral("IFIELD") + QString::number(field);
    if (type == ftBoolean) return BooleanGroup(column, row.From);
    if (IsTextFieldType(type)) return PatternGroup(column, row.From, false);
    if (const RangeKind* kind = RangeKindOf(type)) return RangeGroup(*kind, column, format, row);
    return QString(); // a type without a column in the index tables
}

} // namespace

std::optional<QString> ConditionJoinWord(const QString& joinOp)
{
    if (joinOp == QLatin1String("AND") || joinOp == QLatin1String("OR")) return joinOp;
    return std::nullopt;
}

std::optional<QString> CriteriaCondition(const CriteriaBoxes& boxes, const ProjectRecord& project, const QString& joinWord)
{
    const auto join = ConditionJoinWord(joinWord);
    if (!join) return std::nullopt;
    QStringList groups;
    for (int field = 1; field <= kProjectFieldSlots; ++field) {
        const CriteriaRow& row = boxes.rows[field];
        if (project.gIDType[field] < 1 || row.From.isEmpty()) continue;
        const auto group = FieldGroup(project.gIDType[field], field, project.gIDFormat[field], row);
        if (!group) return std::nullopt;
        if (!group->isEmpty()) groups << QLatin1Char('(') + *group + QStringLiteral(") ");
    }
    if (!boxes.fullText.isEmpty())
        groups << QLatin1Char('(') + PatternGroup(QStringLiteral("FULLTEXT"), boxes.fullText, true) + QStringLiteral(") ");
    return QLatin1Char(' ') + groups.join(*join + QLatin1Char(' '));
}

std::optional<QString> BuildSearchWhere(const CriteriaBoxes& boxes, const QString& searchType, const ProjectRecord& project)
{
    const auto condition = CriteriaCondition(boxes, project, searchType);
    if (!condition) return std::nullopt;
    return *condition == QLatin1String(" ") ? kEveryDocument : *condition;
}

} // namespace qf
