// The SQL conditions that criteria become: one parenthesised group per field with a criterion, the
// full-text group last, joined by AND or OR; the search's condition and the load rules' alike.
#pragma once
#include "core/session.h"
#include "search/criteriacheck.h"
#include <QString>
#include <optional>

namespace qf {

// The join word as it may enter a condition: "AND" or "OR" exactly; nothing for any other text.
std::optional<QString> ConditionJoinWord(const QString& joinOp);

// The condition over IFIELD1 to IFIELD25 (and FULLTEXT) of a project's INDEX tables for checked
// criteria: one blank, then for each defined field with a From value, in field order, "(", its
// conditions and ") ", then the full-text group, the groups joined by `joinWord` and a blank. With
// no group it is one blank. A row of a Number, Currency, Double Number, Date or Doc. Creation Date
// field whose From holds only operators (a lone "&") has no group. Nothing when a range value
// cannot be read, which a check would have refused, or when the join word is neither AND nor OR.
std::optional<QString> CriteriaCondition(const CriteriaBoxes& boxes, const ProjectRecord& project, const QString& joinWord);

// The condition of a search (gSearchWhere) from the criteria panel's boxes as ValidateCriteria
// left them, the Search Type ("AND" or "OR") and the open project. A search without any group
// (field 1 has no definition and nothing was typed, or only a lone "&" in a number or date field)
// finds every document: " (TRUE ) ". Nothing for criteria that a validation would have refused
// or a Search Type other than AND or OR; no search runs then.
std::optional<QString> BuildSearchWhere(const CriteriaBoxes& boxes, const QString& searchType, const ProjectRecord& project);

} // namespace qf
