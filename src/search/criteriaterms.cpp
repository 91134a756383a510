// Splitting criteria texts into their terms, and the cleaning that every criteria box and load-rule
// value gets before it is read.
#include "search/criteriaterms.h"
#include "core/helpers.h"
#include "platform/files/cp1252.h"

namespace qf {
namespace {

// Cuts `rest` at every `op`, appending the non-empty terms before each one to `terms`.
void CutAt(QChar op, bool withMarks, QString& rest, QStringList& terms, QString& lastOp)
{
    qsizetype at;
    while ((at = rest.indexOf(op)) >= 0) {
        const QString term = TrimSpaces(rest.left(at));
        if (!term.isEmpty()) terms.append(withMarks ? op + term : term);
        rest = TrimSpaces(rest.mid(at + 1));
        lastOp = op;
    }
}

} // namespace

QStringList SplitCriteriaTerms(const QString& criteria, bool withMarks)
{
    QStringList terms;
    QString rest = TrimSpaces(criteria);
    QString lastOp;
    CutAt(u'&', withMarks, rest, terms, lastOp);
    CutAt(u'^', withMarks, rest, terms, lastOp);
    if (!rest.isEmpty()) terms.append(withMarks ? lastOp + rest : rest);
    if (terms.isEmpty()) terms.append(QString());
    return terms;
}

QChar TermMark(const QString& term)
{
    // Only a marked term starts with an operator: an unmarked one comes from a text without any.
    return term.startsWith(u'&') || term.startsWith(u'^') ? term[0] : QChar();
}

QString TermValue(const QString& term) { return TermMark(term).isNull() ? term : term.mid(1); }

QString CleanCriteriaText(const QString& text) { return AnsiUpper(TrimSpaces(RemoveAll(text, QStringLiteral("'")))); }

} // namespace qf
