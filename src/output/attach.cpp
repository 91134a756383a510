// Attached external documents: the file test, the new document's two rows written in one write
// transaction, an attached document's rows rewritten, and the hit caption and grid row it gets.
#include "output/attach.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/values/valueformat.h"
#include "db/creators.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include <QFileInfo>

namespace qf {
namespace {

// The table every attached document lies in, whatever the index partition would choose.
constexpr int kAttachTable = kIndexTables;

QString ProjectFile(const char* prefix, qint32 projId)
{
    return db::ProjectFilePath(gCentralDbPath, QLatin1String(prefix), projId);
}

void NotFound(const char* what, qint32 indexId)
{
    ui::MsgBox(QLatin1String(what) + QString::number(indexId) + QStringLiteral(" for update."), ui::vbExclamation | ui::vbOKOnly);
}

// The attachment's writes: both files joined to one transaction, the page file first so that its
// part is committed first and a failure between the two commits leaves no listed document
// without its file.
qint32 WriteAttachment(const QString& procedure, qint32 projId, const IndexValueEdit& edit, const QString& path)
{
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; };
    jet::Database pages;
    jet::Database index;
    if (!step([&] { pages = jet::Database::open(ProjectFile("PAGE", projId)); })) return 0;
    if (!step([&] { index = jet::Database::open(ProjectFile("INDX", projId)); })) return 0;

    // Read inside the write transaction: no other workstation can add a row until it ends.
    qint64 max = 0;
    // The new number has to lie above those of every index table, although the row goes into just
    // one. Maxima of 120 and 98 give 121.
    for (int t = 1; t <= kIndexTables; ++t) {
        if (!step([&] {
                jet::Recordset rs = index.openSnapshot(QStringLiteral("SELECT MAX(INDEXID) FROM INDEX") + QString::number(t));
                const jet::Value v = rs.field(0);
                // A table without rows gives null and leaves max alone. If all are empty, the
                // first document gets number 1.
                if (!v.isNull() && v.toInteger() > max) max = v.toInteger();
            }))
            return 0;
    }
    const qint32 id = static_cast<qint32>(max + 1);

    jet::Recordset row;
    if (!step([&] { row = index.openAppendOnly(QStringLiteral("SELECT TOP 1 * FROM INDEX") + QString::number(kAttachTable)); }))
        return 0;
    if (!step([&] { row.addNew(); })) return 0;
    // Runs between addNew and update, so when a value is refused the return leaves the new row
    // unsaved.
    if (!AssignIndexValues(procedure, row, edit, false)) return 0;
    if (!step([&] {
            row.setField(QStringLiteral("INDEXID"), jet::Value::integer(id));
            row.setField(QStringLiteral("DATAGROUP"), jet::Value::text(kAttachedDataGroup));
            row.setField(QStringLiteral("SECURE"), jet::Value::integer(0));
            row.setField(QStringLiteral("TYPE"), jet::Value::integer(kExternalDocument));
            row.update();
        }))
        return 0;

    jet::Recordset page;
    if (!step([&] {
            page = pages.openAppendOnly(QStringLiteral("SELECT TOP 1 * FROM PAGE") + QString::number(kAttachTable));
            page.addNew();
            // The same number and data group as in the index row tie the two together.
            // UpdateAttachedDocument later finds the page row by this INDEXID.
            page.setField(QStringLiteral("INDEXID"), jet::Value::integer(id));
            page.setField(QStringLiteral("DATAGROUP"), jet::Value::text(kAttachedDataGroup));
            page.setField(QStringLiteral("IMAGELIST"), jet::Value::text(path));
            page.update();
        }))
        return 0;
    // The only commit. Each return before it leaves the transaction open for the Undo object in
    // AddAttachedDocument, and the number is handed out only after the commit has gone through.
    if (!step([&] { jet::CommitTrans(); })) return 0;
    return id;
}

} // namespace

// The asterisks go before the trim, so blanks they enclosed are cut too: "* C:\A.TIF *" becomes
// "C:\A.TIF".
QString CleanAttachPath(const QString& text) { return TrimSpaces(RemoveAll(text, QStringLiteral("*"))); }

AttachFileCheck CheckAttachFile(const QString& path)
{
    if (path.isEmpty()) return AttachFileCheck::Empty;
    const QFileInfo file(path);
    // isFile() is false for a missing path and for a folder alike. A name that begins with a dot
    // is refused even when the file exists.
    if (!file.isFile() || file.fileName().startsWith(u'.')) return AttachFileCheck::Invalid;
    return AttachFileCheck::Usable;
}

qint32 AddAttachedDocument(qint32 projId, const IndexValueEdit& edit, const QString& path)
{
    const QString procedure = QStringLiteral("AddAttachedDocument");
    // A new row needs every defined field (the IFIELD columns are required).
    IndexValueEdit all = edit;
    // Set on the copy, so the caller's own flags stay as they were.
    all.changed.fill(true);
    // The transaction has to be open before WriteAttachment opens its databases and reads the
    // highest number. If it cannot start, the return comes before undo exists, so nothing is
    // rolled back that this call did not begin.
    if (RunStep(procedure, [] { jet::BeginTrans(); }) == StepResult::Aborted) return 0;
    // Anything not committed is undone, both files together, however the writes were left.
    struct Undo {
        ~Undo()
        {
            // After a successful commit no transaction is open and this does nothing.
            if (jet::InTransaction()) jet::Rollback();
        }
    } undo;
    return WriteAttachment(procedure, projId, all, path);
}

// Rewrites the index row first and the page row second, and returns true only when both were
// written. The index file is updated and closed before the page row is looked up, so a false can
// come after the index values have changed.
bool UpdateAttachedDocument(qint32 projId, qint32 indexId, const IndexValueEdit& edit, const QString& path)
{
    const QString procedure = QStringLiteral("UpdateAttachedDocument");
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; };
    // Begins with the table number so that it completes both "FROM INDEX" and "FROM PAGE".
    const QString where = QString::number(kAttachTable) + QStringLiteral(" WHERE INDEXID = ") + QString::number(indexId);

    jet::Database db;
    jet::Recordset rs;
    if (!step([&] {
            db = jet::Database::open(ProjectFile("INDX", projId));
            rs = db.openDynaset(QStringLiteral("SELECT TOP 1 * FROM INDEX") + where);
        }))
        return false;
    if (rs.noRows()) {
        NotFound("Unable to locate document ", indexId);
        return false;
    }
    if (!step([&] { rs.edit(); })) return false;
    // Passes the edit with the caller's own changed flags, whereas adding a document marks every
    // field as changed.
    if (!AssignIndexValues(procedure, rs, edit, true)) return false;
    if (!step([&] { rs.update(); })) return false;
    // Both variables are used again for the page file below.
    rs.close();
    db.close();

    if (!step([&] {
            db = jet::Database::open(ProjectFile("PAGE", projId));
            rs = db.openDynaset(QStringLiteral("SELECT TOP 1 * FROM PAGE") + where);
        }))
        return false;
    if (rs.noRows()) {
        NotFound("Unable to locate page document ", indexId);
        return false;
    }
    return step([&] {
        rs.edit();
        rs.setField(QStringLiteral("IMAGELIST"), jet::Value::text(path));
        rs.update();
    });
}

// Counts one more document into the caption of the hit list. "Documents 101 to 150 - More
// Remaining" with 3 pages fetched of 50 each becomes "Documents 101 to 151 - More Remaining": the
// first number is worked out anew as 2 * 50 + 1, the last is read from the old caption and raised
// by one.
QString RewriteHitCaption(const QString& caption, int pagesFetched, int maxRec)
{
    const bool more = caption.contains(QStringLiteral("Remain"));
    const qsizetype to = caption.indexOf(QStringLiteral(" to "));
    // The 4 passes over " to " itself. Without it reading starts at position 3, and if no digit
    // stands there last stays 0 and the new caption ends in "to 1".
    qsizetype i = to >= 0 ? to + 4 : 3;
    qint64 last = 0;
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps the reading to 0 to
    // 9.
    for (; i < caption.size() && caption[i].isDigit() && caption[i].unicode() < 128; ++i)
        last = last * 10 + caption[i].digitValue();
    const qint64 first = qint64(pagesFetched - 1) * maxRec + 1;
    QString text = QStringLiteral("Documents ") + QString::number(first) + QStringLiteral(" to ") + QString::number(last + 1);
    if (more) text += QStringLiteral(" - More Remaining");
    return text;
}

QString AttachedGridRow(qint32 indexId, const IndexValueEdit& edit, const std::vector<qint16>& gridIndx, int lastField)
{
    QString row = QString::number(indexId);
    for (int i = 1; i <= lastField; ++i) {
        // The grid map is used from element 1. A column beyond its end maps to field 0, which
        // gives an empty cell.
        const int f = i < int(gridIndx.size()) ? gridIndx[i] : 0;
        // Written before the tests below, so an unmapped or empty column still holds its place and
        // later cells do not shift.
        row += u'\t';
        if (f < 1 || f > kProjectFieldSlots || edit.values[f].isEmpty()) continue;
        const int type = edit.types[f];
        // Other types show the value's text as it was entered.
        const bool formatted = type == ftBoolean || type == ftCurrency || IsDateFieldType(type);
        row += formatted ? FormatIndexValue(type, QVariant(edit.values[f]), edit.formats[f]) : edit.values[f];
    }
    // The data group is always the last cell: with lastField 3 the row has five cells, the number,
    // three values and this one.
    return row + QStringLiteral("\tEXT-") + kAttachedDataGroup;
}

} // namespace qf
