// The paged search of the open project: each call reads the next page of the running search from
// the ten index tables, filtered by document security, into a result model with its caption.
#pragma once
#include "search/resultmodel.h"
#include <QString>
#include <QtGlobal>

namespace qf {

// Reads the next page of the search in SearchState (its condition, cursors and page count, its
// column map) over CurrentProject's INDX<n>.MDB in gCentralDbPath, as CurrentUser may see it,
// Settings.gMaxRec documents a page (0: all of them), into `model`, which it fills anew: columns,
// rows, caption, the more-remaining flag and the current row. A page is sorted by `sortField`
// (the field number of the Sort By selection; 0 when it has none). Sets HitCount. When the page
// ends with more hits and STOPWARN of GENERAL reads "1", shows the warning. Database errors go to
// ReportError; Retry reads the failing table again from its cursor, Ignore goes on with the next
// table, Abort returns false with the rows read so far and the caption "No Documents Found"
// (More Docs then keeps the state the previous page gave it).
bool RunSearch(qint16 sortField, ResultModel& model);

// The hit caption after page `resultPage` holding `hitCount` rows: "Documents a to b" with
// " - More Remaining" when more hits remain, or "No Documents Found" without hits.
QString HitCaption(qint16 resultPage, qint32 maxRec, qint64 hitCount, bool moreRemaining);

} // namespace qf
