// The criteria language's text: a box's value cleaned as every criteria reader takes it, and its
// split into the terms joined by "&" (and) and "^" (or).
#pragma once
#include <QString>
#include <QStringList>

namespace qf {

// The terms of a criteria text, each trimmed; never an empty list (a text without any term gives
// one empty term). Every "&" is split first, then the rest after the last "&" at every "^", so a
// "^" before the last "&" stays inside a term: A^B&C gives A^B and C. With `withMarks` each term
// starts with the operator it was cut off at ("&" or "^"), the last term with the last operator
// found, and a text without any operator gives its one term unmarked. Blanks around operators,
// doubled operators and operators at either end leave no empty terms.
QStringList SplitCriteriaTerms(const QString& criteria, bool withMarks);

// A term of SplitCriteriaTerms without its operator mark, and the mark itself ('\0' for none).
QString TermValue(const QString& term);
QChar TermMark(const QString& term);

// A box's text as the criteria take it: every apostrophe removed, spaces trimmed, upper case.
QString CleanCriteriaText(const QString& text);

} // namespace qf
