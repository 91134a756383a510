// A document's FULLTEXT memo split into its pages, and the places where the full-text box's
// words occur in them, each with the excerpt that the page list shows.
#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace qf {

// One page of a FullTextMemo, in memo order.
struct FullTextPage {
    qint32 number = 0; // the page number field read as a number (0 when it holds none)
    QString text;      // the page's text, without line breaks and TABs when cleaned up
};
using FullTextPages = std::vector<FullTextPage>;

// One occurrence of a term: the page it lies on and the text around it.
struct FullTextHit {
    qint32 page = 0;
    QString excerpt;
};
using FullTextHits = std::vector<FullTextHit>;

// The pages of a memo laid out as NUL, page number, NUL, text, NUL NUL NUL per page. Nothing
// before the first NUL counts; a memo without a complete page-number field has no page; a last
// page whose text has no closing NUL is counted with an empty text. With `cleanUp` every CR LF
// pair, and then every other CR, LF and TAB, becomes one blank. A page number beyond a 32-bit
// integer goes to ReportError: Ignore leaves it 0, Abort gives no page at all.
FullTextPages ParseFullTextField(const QString& memo, bool cleanUp);

// Every occurrence of the criteria's terms ("*" removed first, then split by SplitCriteriaTerms
// without operator marks), page by page, term by term, in text order, letter case ignored. An
// excerpt runs from 50 characters before the occurrence to 50 after its end (within the page);
// the next occurrence of the term is looked for from the excerpt's last character, so one
// beginning inside the excerpt is not listed. The next term of the same page starts where the
// previous term's last excerpt ended. An empty term finds nothing, and no occurrence is listed
// twice.
FullTextHits FindFullTextHits(const FullTextPages& pages, const QString& criteria);

} // namespace qf
