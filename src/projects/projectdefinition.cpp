// LoadProjectDefinition and the dialog's project number.
#include "projects/projectdefinition.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/project.h"
#include "core/session.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"

namespace qf::projects {

// Reads one PROJECTSETUP row into a value that starts from defaults, and turns a window's Tag text
// into a project number. Each database access runs as its own step, and an aborted one returns
// false, leaving in `values` what was read so far.
bool LoadProjectDefinition(qint32 projId, ProjectDefinitionValues& values)
{
    const QString procedure = QStringLiteral("LoadProjectDefinition");
    values = {};
    jet::Database sys;
    jet::Recordset row;
    if (RunStep(procedure, [&] { sys = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); }) == StepResult::Aborted)
        return false;
    if (RunStep(procedure, [&] {
            row = sys.openSnapshot(QStringLiteral("SELECT * FROM PROJECTSETUP WHERE PROJID = ") + QString::number(projId));
        }) == StepResult::Aborted)
        return false;
    // Also covers a failed open or query that did not abort, which leaves the recordset closed.
    if (!row.isOpen() || row.noRows()) {
        ui::MsgBox(QStringLiteral("Error Locating Project ID ") + QString::number(projId) + QLatin1Char('.'),
                   ui::vbExclamation | ui::vbOKOnly);
        return false;
    }
    // A null column counts as false.
    const auto flag = [&](const char* column) {
        const jet::Value v = row.field(QLatin1String(column));
        return !v.isNull() && v.toBool();
    };
    if (RunStep(procedure, [&] {
            values.name = row.field(QStringLiteral("PROJNAME")).toString();
            values.appendOnly = flag("APPENDONLY");
            values.fullText = flag("FULLTEXT");
        }) == StepResult::Aborted)
        return false;
    for (int k = 1; k <= kProjectFieldSlots; ++k) {
        const bool go = RunStep(procedure, [&] {
                            const jet::Value type = row.field(Numbered("IDTYPE", k));
                            // A null type or one of 0 or less leaves the slot at its defaults, and
                            // the loop goes on to the next, so a gap does not end the reading.
                            if (type.isNull() || type.toInteger() <= 0) return;
                            FieldSlot& f = values.fields[size_t(k)];
                            f.type = qint16(type.toInteger());
                            f.name = row.field(Numbered("IDNAME", k)).toString();
                            f.indexed = row.field(Numbered("IDINDEXED", k)).toBool();
                            f.format = row.field(Numbered("IDFORMAT", k)).toString();
                            f.wildcard = WildcardModeFromOptions(row.field(Numbered("IDOPTIONS", k)).toString());
                        }) != StepResult::Aborted;
        if (!go) return false;
    }
    return true;
}

// Takes the leading digits only: " 12x" gives 12, while an empty text or "-5" gives 0. Nine digits
// at most keep the result within 32 bits.
qint32 ProjectNumberOfTag(const QString& tag)
{
    const QString t = tag.trimmed();
    qsizetype end = 0;
    while (end < t.size() && t[end].isDigit() && end < 9) ++end;
    return end == 0 ? 0 : t.left(end).toInt();
}

} // namespace qf::projects
