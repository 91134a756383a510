// Tagging for migration: the document loaded, refused unless it is an image document, asked about
// when it is tagged already, and written with its stored values into MIGRATEDB.
#include "datagroups/tagging.h"
#include "core/cleardocument.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/fieldtype.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "core/values/valueformat.h"
#include "db/creators.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompts.h"
#include "search/indexrow.h"
#include "viewer/documentrecord.h"
#include <array>

namespace qf {

using namespace qf::ui;

// btnMigrate_Click walks the selected grid rows and hands each document id to
// TagDocumentForMigration until one call returns false. Tagging loads the document into the shared
// CurrentDocument, reads its index row, turns the fields into text with MigrationValueText and
// inserts one MIGRATEDB row. CurrentProject must describe the open project throughout, because the
// index file's name, the field types and the project id come from it. MigrationValueText tests for
// slots without a field and for Nulls first, so its conversions never meet a Null.
QString MigrationValueText(qint16 fieldType, const jet::Value& stored)
{
    if (fieldType <= 0 || stored.isNull()) return QString();
    if (fieldType == ftBoolean) return stored.toBool() ? QStringLiteral("YES") : QStringLiteral("NO");
    if (IsDateFieldType(fieldType)) return FormatDate(stored.toDouble(), QStringLiteral("mm/dd/yyyy"));
    if (IsNumberFieldType(fieldType)) return GeneralNumberText(stored.toDouble());
    return stored.toString();
}

namespace {

const QString kProcedure = QStringLiteral("TagDocumentForMigration");

// An ignored error counts as success, so code after a step must cope with variables the step never
// set.
bool Step(const std::function<void()>& body) { return RunStep(kProcedure, body) != StepResult::Aborted; }

// The stored values of the document's fields, read from its index row as the migration carries them.
bool ReadMigrationValues(qint32 indexId, std::array<QString, kProjectFieldSlots + 1>& values)
{
    jet::Database db;
    if (!Step([&] {
            db = jet::Database::open(db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), CurrentProject.gProjID),
                                     jet::OpenMode::ReadOnly);
        }))
        return false;
    const std::optional<IndexRow> row = FindIndexRow(kProcedure, db, indexId, QStringLiteral("ALL *"));
    if (!row) return false;
    // With table 0 no value is read and the result is still true, so the document goes on to be
    // tagged with its fields empty.
    if (row->table == 0) return true;
    // Slots count from 1 to match the columns IFIELD1 onwards, which is why the array has one
    // element more than there are slots and element 0 stays unused.
    for (int k = 1; k <= kProjectFieldSlots; ++k) {
        const qint16 type = CurrentProject.gIDType[k];
        // A slot without a field keeps its empty text, and its column is not read.
        if (type <= 0) continue;
        if (!Step([&] { values[k] = MigrationValueText(type, row->rs.field(QStringLiteral("IFIELD") + QString::number(k))); }))
            return false;
    }
    return true;
}

} // namespace

bool TagDocumentForMigration(qint32 indexId)
{
    // Emptied first so that nothing of the previous document remains. The id must be in place
    // before LoadDocumentRecord, which takes no argument.
    ClearCurrentDocument();
    CurrentDocument.gDocID = indexId;
    if (!LoadDocumentRecord()) {
        MsgBox(QStringLiteral("Unable to load document ") + QString::number(indexId), vbInformation);
        return false;
    }
    const DocumentRecord& doc = CurrentDocument;
    // A negative type passes without the question. Yes returns true before anything is written, so
    // this document is passed over and the batch continues; No ends the batch.
    if (doc.gDocType >= 0 && doc.gDocType != kDiscImageDocument) {
        return MsgBox(QStringLiteral("The document type for document ID ") + QString::number(indexId) +
                          QStringLiteral(" is not capable of being migrated into a data group.  Continue with migration?"),
                      vbQuestion | vbYesNo) == vbYes;
    }
    std::array<QString, kProjectFieldSlots + 1> values{};
    if (!ReadMigrationValues(indexId, values)) return false;
    // IMAGELIST receives the first entry of gDocPages only. The empty test is needed because
    // first() must not be called on an empty list.
    const QString pageList = doc.gDocPages.isEmpty() ? QString() : doc.gDocPages.first().trimmed();

    jet::Database db;
    jet::Recordset rs;
    if (!Step([&] { db = jet::Database::open(ProgramFile(QStringLiteral("MIGRATDB.MDB"))); })) return false;
    if (!Step([&] {
            // One row is enough to show that the document is tagged already. A dynaset is used
            // because the last step of this method may add its row through the same record set.
            rs = db.openDynaset(QStringLiteral("SELECT TOP 1 * FROM MIGRATEDB WHERE INDEXID = ") + QString::number(indexId) +
                                QStringLiteral(" AND PROJID = ") + QString::number(CurrentProject.gProjID));
        }))
        return false;
    if (rs.isOpen() && !rs.noRows()) {
        const int answer = MsgBox(QStringLiteral("The selected document may already exist in the migration database.  Are you "
                                                 "sure you wish to add document ID ") +
                                      QString::number(indexId) + QLatin1Char('?'),
                                  vbQuestion | vbYesNoCancel);
        // No skips this document and lets the batch go on, Cancel ends the batch, and Yes falls
        // through to add another row beside the existing one.
        if (answer == vbNo) return true;
        if (answer == vbCancel) return false;
    }
    // Column list and value list grow side by side, so a column added to one needs its value at
    // the same position in the other. The bracket that closes the column list stands at the start
    // of the value text.
    QString columns = QStringLiteral("INSERT INTO MIGRATEDB (PROJNAME, PROJID");
    QString row = QStringLiteral(") VALUES (") + SqlText(CurrentProject.gProjName) + QStringLiteral(", ") +
        QString::number(CurrentProject.gProjID);
    for (int k = 1; k <= kProjectFieldSlots; ++k) {
        columns += QStringLiteral(", IFIELD") + QString::number(k);
        // Each slot gets a column, empty ones included, and its value is stored in upper case on
        // this path.
        row += QStringLiteral(", ") + SqlText(values[k].toUpper());
    }
    columns += QStringLiteral(", INDEXID, TYPE, DATAGROUP, IMAGELIST, MIGRATED");
    row += QStringLiteral(", ") + QString::number(indexId) + QStringLiteral(", ") + QString::number(doc.gDocType) +
        QStringLiteral(", ") + SqlText(doc.gDocDataGroup) + QStringLiteral(", ") + SqlText(pageList) + QStringLiteral(", False)");
    long added = 0;
    // An ignored error leaves the count at 0, so it leads to the record set path just as an insert
    // without effect does.
    if (!Step([&] { added = db.execute(columns + row); })) return false;
    if (added >= 1) return true;
    // The statement added nothing: the row goes through the record set, its values as read.
    return Step([&] {
        // addNew starts the record, the setField calls fill it and only update writes it, so this
        // order must be kept.
        rs.addNew();
        rs.setField(QStringLiteral("PROJNAME"), jet::Value::text(CurrentProject.gProjName));
        rs.setField(QStringLiteral("PROJID"), jet::Value::integer(CurrentProject.gProjID));
        for (int k = 1; k <= kProjectFieldSlots; ++k)
            rs.setField(QStringLiteral("IFIELD") + QString::number(k), jet::Value::text(values[k]));
        rs.setField(QStringLiteral("INDEXID"), jet::Value::integer(indexId));
        rs.setField(QStringLiteral("TYPE"), jet::Value::integer(doc.gDocType));
        rs.setField(QStringLiteral("DATAGROUP"), jet::Value::text(doc.gDocDataGroup));
        rs.setField(QStringLiteral("IMAGELIST"), jet::Value::text(pageList));
        rs.setField(QStringLiteral("MIGRATED"), jet::Value::boolean(false));
        rs.update();
    });
}

void btnMigrate_Click(const ResultRows& rows, const EditWindow& window)
{
    // The host stops the idle timer for this command and starts it again, with the count at 0.
    if (rows.Rows() < 2 || rows.CurrentRow() < 1) return;
    // The window's callbacks may be unset, so they are tested before use. The info line is saved
    // now because the counter overwrites it.
    const QString kept = window.infoLine ? window.infoLine() : QString();
    const int n = SelectedRowCount(rows);
    if (n == 0) {
        MsgBox(QStringLiteral("Please select at least one document to migrate."), vbInformation);
        return;
    }
    if (MsgBox(QStringLiteral("Tag the selected ") + QString::number(n) + QStringLiteral(" documents for migration?"),
               vbQuestion | vbYesNo) != vbYes)
        return;
    if (window.busy) window.busy(true);
    // The view is emptied before the loop because tagging replaces the shared CurrentDocument,
    // which the view would then no longer match.
    if (window.clearDocument) window.clearDocument();
    int k = 0;
    // Row 0 is never a document: with Rows() at 3, rows 1 and 2 are looked at.
    for (int r = 1; r < rows.Rows(); ++r) {
        if (!rows.IsSelected(r)) continue;
        // Counted before the tagging so that the line names the document in progress: with rows 2
        // and 5 selected it shows 1 of 2, then 2 of 2.
        ++k;
        if (window.setInfoLine)
            window.setInfoLine(QStringLiteral("Migration Selection ") + QString::number(k) + QStringLiteral(" of ") +
                               QString::number(n));
        // Leaving by break instead of return lets the lines after the loop restore the info line
        // and the busy state. Rows tagged before the stop stay in MIGRATEDB.
        if (!TagDocumentForMigration(RowIndexId(rows, r))) break;
    }
    ClearCurrentDocument();
    if (window.setInfoLine) window.setInfoLine(kept);
    if (window.busy) window.busy(false);
}

} // namespace qf
