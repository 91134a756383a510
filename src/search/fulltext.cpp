// Parsing a FullTextMemo into pages and finding the full-text box's terms in them, with the
// excerpts around each occurrence.
#include "search/fulltext.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/numbers.h"
#include "search/criteriaterms.h"

namespace qf {
namespace {

const QChar kNul(0);

// Characters shown on either side of an occurrence.
constexpr qsizetype kExcerptMargin = 50;

// Line breaks and TABs as blanks, so that a page's text fits one line of the list.
QString OnOneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(u'\t')}) text.replace(c, QLatin1Char(' '));
    return text;
}

} // namespace

FullTextPages ParseFullTextField(const QString& memo, bool cleanUp)
{
    FullTextPages pages;
    const qsizetype first = memo.indexOf(kNul);
    if (first < 0) return pages;
    qsizetype fieldStart = first + 1;
    qsizetype fieldEnd = memo.indexOf(kNul, fieldStart);
    while (fieldEnd >= 0) {
        FullTextPage page;
        const QString field = memo.mid(fieldStart, fieldEnd - fieldStart);
        if (RunStep(QStringLiteral("ParseFullTextField"),
                    [&] { page.number = RoundedOrOverflow<qint32>(LeadingNumber(field)); }) == StepResult::Aborted)
            return {};
        const qsizetype textStart = fieldEnd + 1;
        const qsizetype textEnd = memo.indexOf(kNul, textStart);
        if (textEnd < 0) {
            pages.push_back(page); // its text was never closed: counted, without text
            break;
        }
        page.text = memo.mid(textStart, textEnd - textStart);
        if (cleanUp) page.text = OnOneLine(page.text);
        pages.push_back(page);

        // Past the NUL that ends the text and the two that complete the page's three.
        const qsizetype rest = textEnd + 3;
        if (rest >= memo.size()) break;
        const qsizetype nextNul = memo.indexOf(kNul, rest);
        if (nextNul < 0) break;
        fieldStart = nextNul + 1;
        fieldEnd = memo.indexOf(kNul, fieldStart);
    }
    return pages;
}

FullTextHits FindFullTextHits(const FullTextPages& pages, const QString& criteria)
{
    FullTextHits hits;
    const QStringList terms = SplitCriteriaTerms(RemoveAll(criteria, QStringLiteral("*")), false);
    for (const FullTextPage& page : pages) {
        const QString& text = page.text;
        const qsizetype length = text.size();
        qsizetype searchFrom = 0; // index of the search position; kept from one term to the next
        for (const QString& term : terms) {
            // An empty term would match at every position and never move on.
            if (term.isEmpty()) continue;
            qsizetype from = searchFrom;
            for (qsizetype at = text.indexOf(term, from, Qt::CaseInsensitive); at >= 0;
                 at = text.indexOf(term, from, Qt::CaseInsensitive)) {
                const qsizetype first = at <= kExcerptMargin ? 0 : at - kExcerptMargin;
                // Up to 50 characters before the occurrence and 51 after it: its last character is
                // position p + T + 50 counted from 1.
                const qsizetype last = qMin(at + 1 + term.size() + kExcerptMargin, length) - 1;
                hits.push_back({page.number, text.mid(first, last - first + 1)});
                searchFrom = last;
                // A one-character term on the page's last character ends its own excerpt: searching
                // again from there would find the same place for ever.
                from = qMax(last, at + 1);
            }
        }
    }
    return hits;
}

} // namespace qf
