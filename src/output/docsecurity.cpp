// Per-document security: the project's levels from DOCSECINFO, a document's SECURELIST merged into
// a running list and replaced, and the command that gives the selected rows the levels chosen.
#include "output/docsecurity.h"
#include "core/errors.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "db/creators.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include "search/indexrow.h"
#include "search/securelist.h"
#include <algorithm>

namespace qf {
namespace {

// Stores a document's levels as one text in which each level id stands between hyphens, so that a
// plain substring test matches whole ids: "-1-" is not found in "-12-". The command walks the
// selected rows twice. The first walk gathers the union of their lists, which presets the dialog;
// the second writes the one chosen list over each document's own. A level held by only some of the
// documents is therefore given to all of them if it stays ticked, and taken from all of them if it
// is cleared.
QString Framed(qint32 id) { return u'-' + QString::number(id) + u'-'; }

bool Step(const char* procedure, const std::function<void()>& body)
{
    return RunStep(QLatin1String(procedure), body) != StepResult::Aborted;
}

QString IndexDbPath(qint32 projId) { return db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), projId); }

} // namespace

std::vector<DocSecLevel> LoadProjectDocSecLevels(qint32 projId)
{
    std::vector<DocSecLevel> levels;
    jet::Database db;
    jet::Recordset rs;
    const char* procedure = "LoadProjectDocSecLevels";
    if (!Step(procedure, [&] {
            db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly);
            rs = db.openSnapshot(QStringLiteral("SELECT ALL * FROM DOCSECINFO WHERE PROJID = ") + QString::number(projId));
        }))
        return levels;
    // The isOpen test covers an open step that failed without being answered with Abort, which
    // leaves no recordset to walk.
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (!Step(procedure, [&] {
                levels.push_back({rs.field(QStringLiteral("LEVELNAME")).toString(),
                                  static_cast<qint32>(RequiredValue(rs.field(QStringLiteral("LEVELID"))).toInteger())});
            }))
            break;
    }
    // The dialog's list sorts its entries by their text.
    std::stable_sort(levels.begin(), levels.end(), [](const DocSecLevel& a, const DocSecLevel& b) {
        // Names that differ only in case compare as equal, and the stable sort keeps those in the
        // order they were read.
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return levels;
}

// Each failure hands back `list` as it came, so a document that cannot be read does not cost the
// caller the levels gathered from earlier rows.
QString MergeDocSecureList(qint32 projId, qint32 indexId, const QString& list)
{
    const char* procedure = "MergeDocSecureList";
    jet::Database db;
    if (!Step(procedure, [&] { db = jet::Database::open(IndexDbPath(projId), jet::OpenMode::ReadOnly); })) return list;
    std::optional<IndexRow> found = FindIndexRow(QLatin1String(procedure), db, indexId, QStringLiteral("ALL *"));
    if (!found) return list;
    QString own;
    if (found->table > 0 && !Step(procedure, [&] { own = found->rs.field(QStringLiteral("SECURELIST")).toString().trimmed(); }))
        return list;
    // A document without levels may store a single space, which the trimming above has turned into
    // empty text.
    if (own.isEmpty()) return list;
    std::vector<qint32> ids;
    ParseSecureList(own, ids);
    QString merged = list;
    // The test looks at `merged`, not `list`, so an id repeated within the document's own list is
    // added once too. With list "-3-" and own "-3--7-" the result is "-3--7-".
    for (const qint32 id : ids)
        if (!merged.contains(Framed(id))) merged += Framed(id);
    return merged;
}

void SetDocSecureList(qint32 projId, qint32 indexId, const QString& list)
{
    const char* procedure = "SetDocSecureList";
    jet::Database db;
    if (!Step(procedure, [&] { db = jet::Database::open(IndexDbPath(projId)); })) return;
    // The table holding the document is not known here, so the update is tried on INDEX1 upwards
    // until one reports a changed row. An id found in no table ends the loop without a message.
    for (int t = 1; t <= kIndexTables; ++t) {
        long changed = 0;
        if (!Step(procedure, [&] {
                changed = db.execute(QStringLiteral("UPDATE INDEX") + QString::number(t) + QStringLiteral(" SET SECURELIST = ") +
                                         SqlText(list) + QStringLiteral(" WHERE INDEXID = ") + QString::number(indexId),
                                     true);
            }))
            return;
        if (changed > 0) return;
    }
}

bool HoldsLevel(const QString& list, qint32 levelId) { return list.contains(Framed(levelId)); }

QString DocSecureListOf(const std::vector<qint32>& levelIds)
{
    QString list;
    for (const qint32 id : levelIds) list += Framed(id);
    return list.trimmed().isEmpty() ? QStringLiteral(" ") : list;
}

void btnDocSec_Click(ResultRows& rows, const EditWindow& window, const ChooseDocSecLevels& choose)
{
    // Enabled for administrators only, and checked here as well: the button may still be enabled
    // for an earlier user.
    if (!CurrentUser.gUserAdmin) return;
    // Taken before the first progress text overwrites it; finish puts it back.
    const QString caption = window.infoLine ? window.infoLine() : QString();
    const auto info = [&](const QString& text) {
        if (window.setInfoLine) window.setInfoLine(text);
    };
    const int n = SelectedRowCount(rows);
    if (n == 0) {
        ui::MsgBox(QStringLiteral("Please select at least one document to set document level security on."),
                   ui::vbInformation | ui::vbOKOnly);
        return;
    }
    const qint32 projId = CurrentProject.gProjID;
    if (window.busy) window.busy(true);
    QString merged;
    int k = 0;
    for (int r = 1; r < rows.Rows(); ++r) {
        if (!rows.IsSelected(r)) continue;
        info(QStringLiteral("Retrieving Security for ") + QString::number(++k) + QStringLiteral(" of ") + QString::number(n));
        // The union so far goes in and comes back extended, so after the loop it covers all the
        // selected rows.
        merged = MergeDocSecureList(projId, RowIndexId(rows, r), merged);
    }
    info(QString());

    const std::vector<DocSecLevel> levels = LoadProjectDocSecLevels(projId);
    // Once the busy state is on, each way out has to go through here, or the window would stay
    // busy with a progress text in place of its caption.
    const auto finish = [&] {
        info(caption);
        if (window.busy) window.busy(false);
    };
    if (levels.empty()) {
        ui::MsgBox(QStringLiteral("No Document Security Levels have been defined."), ui::vbInformation | ui::vbOKOnly);
        return finish();
    }
    std::vector<bool> checked;
    // `checked` runs parallel to `levels` by index, so neither may be reordered before the dialog
    // is shown. An id in `merged` that the project does not define gets no entry, and so drops out
    // when the chosen list is written.
    for (const DocSecLevel& level : levels) checked.push_back(!merged.isEmpty() && HoldsLevel(merged, level.id));
    const std::optional<std::vector<qint32>> chosen = choose(
        levels, checked,
        n > 1 ? QStringLiteral("Combined Security Levels for Selected Documents") : QStringLiteral("Document Security Levels"));
    // Close gives no value and leaves the documents as they are. An empty choice is different: it
    // goes on and writes the single space, which removes their levels.
    if (!chosen) return finish();

    const QString list = DocSecureListOf(*chosen);
    // Trimmed because the list for no level is one space, not empty text; levels 3 and 12 give
    // "-3--12-" and the secured colour.
    const quint32 colour = list.trimmed().isEmpty() ? kPlainRowColour : kSecuredRowColour;
    k = 0;
    for (int r = 1; r < rows.Rows(); ++r) {
        if (!rows.IsSelected(r)) continue;
        rows.SetRowColour(r, colour);
        info(QStringLiteral("Setting Security for ") + QString::number(++k) + QStringLiteral(" of ") + QString::number(n));
        SetDocSecureList(projId, RowIndexId(rows, r), list);
    }
    finish();
}

} // namespace qf
