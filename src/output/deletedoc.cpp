// Document deletion: the index row and page rows of one document, the shown document, and the
// selected rows of the result grid walked from the last up, each failing step under ReportError.
#include "output/deletedoc.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "db/creators.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include "search/indexrow.h"

namespace qf {
namespace {

// Deletes documents from the two databases of the open project and keeps the result grid in step
// with them. Both commands ask first, then go through DeleteDocument, and take a row out of the
// grid only after it has returned true. DeleteDocument works on the index file first, because the
// table number found there tells which PAGE table to clear. The window's callbacks are optional
// and are reached through Call and Busy.
const QString kProcedure = QStringLiteral("DeleteDocument");

// The text in `where` completes the sentence, so it must bring its own leading space and full
// stop.
void Warn(qint32 indexId, const char* where)
{
    ui::MsgBox(QStringLiteral("Unable to delete Document ID ") + QString::number(indexId) + QLatin1String(where),
               ui::vbExclamation | ui::vbOKOnly);
}

// An empty std::function throws std::bad_function_call when called, so a callback left unset is
// skipped.
void Call(const std::function<void()>& action)
{
    if (action) action();
}

void Busy(const EditWindow& window, bool on)
{
    if (window.busy) window.busy(on);
}

} // namespace

int SelectedRowCount(const ResultRows& rows)
{
    int n = 0;
    for (int r = 1; r < rows.Rows(); ++r)
        if (rows.IsSelected(r)) ++n;
    return n;
}

qint32 RowIndexId(const ResultRows& rows, int row) { return RoundTo<qint32>(LeadingNumber(rows.Cell(row, 0))).value_or(0); }

bool DeleteDocument(qint32 indexId)
{
    const qint32 projId = CurrentProject.gProjID;
    const auto step = [](const std::function<void()>& body) { return RunStep(kProcedure, body) != StepResult::Aborted; };

    jet::Database db;
    if (!step([&] { db = jet::Database::open(db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), projId)); }))
        return false;
    std::optional<IndexRow> found = FindIndexRow(kProcedure, db, indexId, QStringLiteral("ALL *"), true);
    // No value means the search was given up; table 0, tested next, means it ran but no index
    // table holds the id, and only that case warns here.
    if (!found) return false;
    const int table = found->table;
    if (table == 0) {
        Warn(indexId, " in the index database.");
        return false;
    }
    // Read before the deletion, since the choice below whether to open the page file needs it
    // after the row is gone.
    QString dataGroup;
    if (!step([&] { dataGroup = found->rs.field(QStringLiteral("DATAGROUP")).toString(); })) return false;
    if (!step([&] { found->rs.deleteCurrent(); })) return false;
    found->rs.close();
    db.close();
    if (dataGroup.startsWith(u'@')) return true; // a film reference has no page rows

    long deleted = 0;
    if (!step([&] { db = jet::Database::open(db::ProjectFilePath(gCentralDbPath, QStringLiteral("PAGE"), projId)); }))
        return false;
    if (!step([&] {
            // A document with id 512 found in INDEX3 runs DELETE FROM PAGE3 WHERE INDEXID = 512.
            deleted = db.execute(QStringLiteral("DELETE FROM PAGE") + QString::number(table) +
                                 QStringLiteral(" WHERE INDEXID = ") + QString::number(indexId));
        }))
        return false;
    if (deleted == 0) Warn(indexId, " from the page database.");
    return true;
}

void DeleteCurrentDocument(ResultRows& rows, const EditWindow& window)
{
    // Copied because the clearDocument callback empties CurrentDocument before the grid is
    // searched for this id.
    const qint32 id = CurrentDocument.gDocID;
    if (id <= 0) return;
    if (ui::MsgBox(QStringLiteral("Deleting this document will remove it from the database.  Its data group will have to be "
                                  "reloaded to recover the document.  Are you sure you wish to delete this document?"),
                   ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2) != ui::vbYes)
        return;
    if (!DeleteDocument(id)) return;
    Call(window.clearDocument);
    for (int r = 1; r < rows.Rows(); ++r) {
        if (LeadingNumber(rows.Cell(r, 0)) == double(id)) {
            rows.RemoveRow(r);
            break;
        }
    }
    Call(window.showResults);
}

void btnDeleteDocs_Click(ResultRows& rows, const EditWindow& window)
{
    // The host stops the idle timer for this command and starts it again, with the count at 0,
    // on every way out.
    if (rows.Rows() < 2 || rows.CurrentRow() < 1) return;
    const int n = SelectedRowCount(rows);
    if (n == 0) {
        ui::MsgBox(QStringLiteral("Please select at least one document to delete."), ui::vbInformation | ui::vbOKOnly);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Deleting the selected ") + QString::number(n) +
                       QStringLiteral(" documents will remove them from the database.  Their data group(s) will have to be "
                                      "reloaded to recover the documents.  Are you sure you wish to delete these documents?"),
                   ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2) != ui::vbYes)
        return;
    Busy(window, true);
    Call(window.clearDocument);
    // From the last row up, so that removing a row leaves the rows still to visit where they are.
    for (int r = rows.Rows() - 1; r >= 1; --r) {
        if (!rows.IsSelected(r)) continue;
        // Break, not return, so that the busy state is still cleared below. With rows 2, 5 and 7
        // selected and a failure at 5, row 7 is gone while 5 and 2 stay in the grid.
        if (!DeleteDocument(RowIndexId(rows, r))) break;
        rows.RemoveRow(r);
    }
    Busy(window, false);
}

} // namespace qf
