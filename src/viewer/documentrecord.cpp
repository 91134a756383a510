// Loading the current-document record from INDX<p>.MDB, PAGE<p>.MDB and the central DGINFO table,
// each step under the shared Abort/Retry/Ignore rule; and the image page list's names.
#include "viewer/documentrecord.h"
#include "core/cleardocument.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/numbers.h"
#include "core/project.h"
#include "core/values/indexvalue.h"
#include "db/creators.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include "search/indexrow.h"
#include <algorithm>
#include <functional>

namespace qf {
namespace {

// Fills CurrentDocument from the ID its caller left in it, then answers questions about the page
// list it holds. The load goes through three sources in a fixed order: the index row gives the
// type, the data group and the number of the table, that number selects the page table, and the
// data group leads to the folder. An aborted step clears the record, so a failed load leaves no
// half-filled document behind. The counting and naming functions read only the first page list and
// change nothing.
constexpr int kPageNameLength = 8;

// A field's value as the record shows it: its text, in the field's display format when it has one.
QString FieldText(int fieldType, const jet::Value& value, const QString& format)
{
    // A null never reaches the formatter; it shows as empty text.
    if (value.isNull()) return {};
    if (format.isEmpty()) return value.toString();
    return FormatIndexValue(fieldType, value, format);
}

} // namespace

bool LoadDocumentRecord()
{
    const QString procedure = QStringLiteral("LoadDocumentRecord");
    // Kept before the record is cleared, and put back only once the row has been found.
    const qint32 id = CurrentDocument.gDocID;
    ClearCurrentDocument();
    if (id < 1) return false;

    DocumentRecord& doc = CurrentDocument;
    const ProjectRecord& project = CurrentProject;
    // An ignored error counts as success here, so later steps must cope with what an earlier one
    // left undone.
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; };
    const auto aborted = [] {
        ClearCurrentDocument();
        return false;
    };
    const QString idText = QString::number(id);

    jet::Database db;
    jet::Recordset rs;
    if (!step([&] {
            db = jet::Database::open(db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), project.gProjID),
                                     jet::OpenMode::ReadOnly);
        }))
        return aborted();

    std::optional<IndexRow> found = FindIndexRow(procedure, db, id, QStringLiteral("ALL *"));
    if (!found) return aborted();
    const int table = found->table;
    // Table 0 means that the search ran but found no row, unlike the empty result above, which is
    // an abort. The record is still cleared from the start.
    if (table == 0) {
        ui::MsgBox(QStringLiteral("Unable to locate Document ID ") + idText + QStringLiteral(" in the index database."),
                   ui::vbExclamation | ui::vbOKOnly);
        return false;
    }
    rs = std::move(found->rs);

    doc.gDocID = id;
    // The type is read first because the data group below is treated according to it.
    if (!step([&] { doc.gDocType = static_cast<qint32>(RequiredValue(rs.field(QStringLiteral("TYPE"))).toInteger()); }))
        return aborted();
    if (!step([&] {
            const jet::Value group = rs.field(QStringLiteral("DATAGROUP"));
            doc.gDocDataGroup =
                IsColdReport(doc.gDocType) ? group.toString().left(kColdNameLength) : RequiredValue(group).toString();
        }))
        return aborted();
    // Slots whose type is 0 or below are skipped and keep their cleared value. Each field is a
    // step of its own, so a retry or an ignored error touches that field alone.
    for (int i = 1; i <= kProjectFieldSlots; ++i) {
        if (project.gIDType[i] <= 0) continue;
        if (!step(
                [&] { doc.gDocValue[i] = FieldText(project.gIDType[i], rs.field(Numbered("IFIELD", i)), project.gIDFormat[i]); }))
            return aborted();
    }
    rs.close();
    db.close();

    if (!step([&] {
            db = jet::Database::open(db::ProjectFilePath(gCentralDbPath, QStringLiteral("PAGE"), project.gProjID),
                                     jet::OpenMode::ReadOnly);
        }))
        return aborted();
    // The page table has the number of the index table: ID 120 found in INDEX3 has its pages read
    // from PAGE3. The ID comes from an integer, so the statement receives only a number.
    if (!step([&] {
            rs = db.openSnapshot(QStringLiteral("SELECT ALL * FROM PAGE") + QString::number(table) +
                                 QStringLiteral(" WHERE INDEXID = ") + idText + QStringLiteral(" ORDER BY PAGEID"));
        }))
        return aborted();
    // When a failed query was ignored, the recordset is not open, the loop is passed over and the
    // list stays empty.
    doc.gDocPages.clear();
    // One step per row, so that a retried row is not appended twice.
    for (bool more = rs.isOpen() && !rs.eof(); more; more = !rs.eof()) {
        if (!step([&] { doc.gDocPages.append(rs.field(QStringLiteral("IMAGELIST")).toString().trimmed()); })) return aborted();
        rs.moveNext();
    }
    rs.close();
    db.close();

    // Comes last because it looks up the data group read above. Without a value the folder stays
    // as the clearing left it.
    const DataGroupInfoValue path = GetDataGroupInfo(procedure, doc.gDocDataGroup, QStringLiteral("DGPATH"));
    if (path.aborted) return aborted();
    if (path.value) doc.gDocDGPath = AddTrailingBackslash(path.value->toString());
    return true;
}

qint32 ImagePageCount(const DocumentRecord& document)
{
    if (document.gDocPages.isEmpty()) return 0;
    // Divided as a double so that a partial name is rounded, not cut off: 20 characters give 2.5
    // and so 2 pages, 28 give 3.5 and so 4, the last with a name of 4 characters.
    const double eighths = double(document.gDocPages.first().size()) / kPageNameLength;
    return RoundTo<qint32>(eighths).value_or(0);
}

qint32 ColdPageCount(const DocumentRecord& document)
{
    // value(0) gives an empty string for an empty list, so no check is needed. "12|REPORT01" gives
    // 12 pages.
    const QString list = document.gDocPages.value(0);
    const qsizetype bar = list.indexOf(u'|');
    return bar < 0 ? 0 : RoundTo<qint32>(LeadingNumber(list.left(bar))).value_or(0);
}

QString ColdReportName(const DocumentRecord& document)
{
    const QString list = document.gDocPages.value(0);
    // Without a "|" indexOf gives -1, so the text is taken from position 0, the whole list.
    return list.mid(list.indexOf(u'|') + 1);
}

// Limited before the cast, which would otherwise turn 40000 into a negative page.
qint16 ClampPage(qint64 page) { return static_cast<qint16>(std::clamp<qint64>(page, -32768, 32767)); }

QString ImagePageName(const DocumentRecord& document, qint32 page)
{
    // Page 3 starts at character 16. The check keeps page 0 from giving a negative position, and
    // mid returns fewer than 8 characters when the list ends within a name.
    if (page < 1 || page > ImagePageCount(document)) return {};
    return document.gDocPages.first().mid(qsizetype(page - 1) * kPageNameLength, kPageNameLength);
}

} // namespace qf
