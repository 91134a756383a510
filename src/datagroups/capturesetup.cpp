// The capture set-up defaults: each table's default row built from the table's own columns, written
// through a record set (ZONESETUP, OTHER1SETUP) or one checked insert statement (the others).
#include "datagroups/capturesetup.h"
#include "core/errors.h"
#include "core/sqltext.h"
#include "platform/ui/prompts.h"
#include <map>

namespace qf {

namespace {

// A column's default: the one-character "0" of ITPROCESS, the empty text, False or 0.
jet::Value DefaultOf(const jet::FieldDef& field)
{
    // Whatever is neither text nor Boolean falls through to integer 0. The name test matters only
    // for text columns, so an ITPROCESS column of a number type would get the number 0, not the
    // text "0".
    if (field.type == jet::FieldType::Text || field.type == jet::FieldType::Memo)
        return jet::Value::text(field.name.compare(QStringLiteral("ITPROCESS"), Qt::CaseInsensitive) == 0 ? QStringLiteral("0")
                                                                                                          : QString());
    if (field.type == jet::FieldType::Boolean) return jet::Value::boolean(false);
    return jet::Value::integer(0);
}

// Suits only what DefaultOf makes: texts go through SqlText, while False and 0 both take the
// integer path.
QString Literal(const jet::Value& value)
{
    if (value.kind() == jet::Value::Kind::Text) return SqlText(value.textRef());
    return QString::number(value.toInteger());
}

// The callers write these two columns themselves, with the client id and project name. Skipping
// them in the column loops keeps a default from overwriting them or naming them twice in the
// insert.
bool IsKey(const QString& column)
{
    return column.compare(QStringLiteral("DEPTID"), Qt::CaseInsensitive) == 0 ||
        column.compare(QStringLiteral("PROJNAME"), Qt::CaseInsensitive) == 0;
}

// Also decides how a table is written: one listed here gets the insert statement, one that is
// absent gets the record set. The lookup is case-sensitive, so the keys must be spelled as in
// kCaptureSetupTables.
const std::map<QString, QString> kInsertFailures = {
    {QStringLiteral("AUTOICSETUP"), QStringLiteral("AutoIC")},
    {QStringLiteral("SCANSETUP"), QStringLiteral("Scan")},
    {QStringLiteral("CAERESETUP"), QStringLiteral("Caere")},
    {QStringLiteral("BARCODESETUP"), QStringLiteral("Barcode")},
    {QStringLiteral("IMAGETOOLSSETUP"), QStringLiteral("ImageTools")},
    {QStringLiteral("POSTPROCSETUP"), QStringLiteral("PostProc")},
};

} // namespace

// Works table by table and stops at the first failure, leaving the tables already done as written.
// A repeated call can start over because each table's old row is deleted first.
bool AddProjectToCaptureSetup(jet::Database& db, const QString& projectName, const QString& clientId)
{
    const QString procedure = QStringLiteral("AddProjectToCaptureSetup");
    // An ignored error counts as success here; only Abort ends the whole function.
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; };
    for (const char* name : kCaptureSetupTables) {
        const QString table = QLatin1String(name);
        if (!step([&] {
                db.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE PROJNAME = ") + SqlText(projectName) +
                               QStringLiteral(" AND DEPTID = ") + SqlText(clientId),
                           true);
            }))
            return false;
        std::vector<jet::FieldDef> fields;
        // The columns are read from the table itself, so a column added to it later gets its
        // default without a change here.
        if (!step([&] { fields = db.fields(table); })) return false;
        const auto failure = kInsertFailures.find(table);
        if (failure == kInsertFailures.end()) {
            // ZONESETUP and OTHER1SETUP: a new row through a record set, no count to check.
            jet::Recordset rs;
            // The selected row is never read; the query only opens a record set on the table for
            // addNew.
            if (!step([&] { rs = db.openDynaset(QStringLiteral("SELECT TOP 1 * FROM ") + table); })) return false;
            // One step for the whole row, so a Retry begins again at addNew instead of in the
            // middle of a half-filled row.
            if (!step([&] {
                    rs.addNew();
                    rs.setField(QStringLiteral("DEPTID"), jet::Value::text(clientId));
                    rs.setField(QStringLiteral("PROJNAME"), jet::Value::text(projectName));
                    for (const jet::FieldDef& f : fields)
                        if (!IsKey(f.name)) rs.setField(f.name, DefaultOf(f));
                    rs.update();
                }))
                return false;
            continue;
        }
        // Two strings grow side by side and must keep the same column order. With ITPROCESS and
        // one number column N, they join to (DEPTID, PROJNAME, ITPROCESS, N) VALUES (client,
        // project, "0" as SqlText writes it, 0).
        QString columns = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (DEPTID, PROJNAME");
        QString values = QStringLiteral(") VALUES (") + SqlText(clientId) + QStringLiteral(", ") + SqlText(projectName);
        for (const jet::FieldDef& f : fields) {
            if (IsKey(f.name)) continue;
            columns += QStringLiteral(", ") + f.name;
            values += QStringLiteral(", ") + Literal(DefaultOf(f));
        }
        // Stays 0 when the insert fails and the error is ignored, so that case also ends in the
        // message below.
        long added = 0;
        if (!step([&] { added = db.execute(columns + values + QLatin1Char(')')); })) return false;
        if (added < 1) {
            ui::MsgBox(QStringLiteral("There was an error adding the project to the ") + failure->second +
                           QStringLiteral(" Setup Database."),
                       ui::vbInformation);
            return false;
        }
    }
    return true;
}

} // namespace qf
