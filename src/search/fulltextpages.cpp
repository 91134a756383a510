// Reading a document's FULLTEXT memo from the ten index tables of its project, and what the page
// list and the viewer's full-text view take from it.
#include "search/fulltextpages.h"
#include "core/errors.h"
#include "core/session.h"
#include "db/creators.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include "search/indexrow.h"
#include <optional>

namespace qf {
namespace {

const QChar kNul(0);

// The memo of document `docId` from the first of INDEX1 to INDEX10 that holds it (Null and a
// missing row read as the empty text); nullopt when an error was aborted.
std::optional<QString> ReadFullTextMemo(const QString& procedure, qint32 projId, qint32 docId)
{
    QString memo;
    jet::Database db;
    if (RunStep(procedure, [&] {
            db =
                jet::Database::open(db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), projId), jet::OpenMode::ReadOnly);
        }) == StepResult::Aborted)
        return std::nullopt;
    std::optional<IndexRow> row = FindIndexRow(procedure, db, docId, QStringLiteral("FULLTEXT"));
    if (!row) return std::nullopt;
    if (row->table > 0 && RunStep(procedure, [&] { memo = row->rs.field(0).toString(); }) == StepResult::Aborted)
        return std::nullopt;
    return memo;
}

} // namespace

FullTextHits ListFullTextPages(qint32 projId, qint32 docId, const QString& criteria)
{
    if (docId < 1) return {};
    const std::optional<QString> memo = ReadFullTextMemo(QStringLiteral("ShowFullTextPages"), projId, docId);
    if (!memo || memo->isEmpty()) return {};
    const FullTextPages pages = ParseFullTextField(*memo, true);
    if (pages.empty()) {
        ui::MsgBox(QStringLiteral("There is no Full Text Data associated with this document."), ui::vbInformation);
        return {};
    }
    FullTextHits hits = FindFullTextHits(pages, criteria);
    if (hits.empty())
        ui::MsgBox(QStringLiteral("None of the pages within this document meet the Full Text Search Criteria."),
                   ui::vbInformation);
    return hits;
}

QString GetPageFullText()
{
    const std::optional<QString> memo =
        ReadFullTextMemo(QStringLiteral("GetPageFullText"), CurrentProject.gProjID, CurrentDocument.gDocID);
    if (!memo) return kNoPageFullText;
    // The page's number field, framed by its NULs, compared exactly.
    const QString field = kNul + QString::number(CurrentDocument.gPageNum) + kNul;
    const qsizetype at = memo->indexOf(field);
    if (at < 0) return kNoPageFullText;
    const qsizetype start = at + field.size();
    const qsizetype end = memo->indexOf(QString(2, kNul), start);
    if (end < 0) return kNoPageFullText;
    return memo->mid(start, end - start);
}

} // namespace qf
