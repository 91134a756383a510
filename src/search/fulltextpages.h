// The full text of one document read from the project's index database: the rows of its page
// list (where the full-text box's words occur) and the stored text of its current page.
#pragma once
#include "search/fulltext.h"
#include <QString>
#include <QtGlobal>

namespace qf {

// The page list of document `docId` of project `projId` for the full-text box's text: its memo
// parsed with the clean-up and searched for the criteria's terms. Nothing, without a message, for
// a `docId` below 1, a document no index table holds or an empty memo; "There is no Full Text Data
// associated with this document." when the memo holds no page, "None of the pages within this
// document meet the Full Text Search Criteria." when no page holds a term. Database errors go to
// ReportError; Abort lists nothing.
FullTextHits ListFullTextPages(qint32 projId, qint32 docId, const QString& criteria);

// The text stored for the current page of CurrentDocument (in CurrentProject) as it was stored,
// line breaks and TABs kept; the empty text for a page stored without text; "No Full Text Data is
// available for this page." when the memo holds no such page or an error was aborted.
QString GetPageFullText();

// The text GetPageFullText gives for a page without stored text.
inline constexpr QLatin1String kNoPageFullText("No Full Text Data is available for this page.");

} // namespace qf
