// Load_CarFile: the project's field types from PROJECTSETUP, the film lines imported, document
// security over every "@R" reference of the project, and the shared "CAR FILE" row of DGINFO.
#include "load/carloader.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/session.h"
#include "load/docsecurity.h"
#include "load/registration.h"
#include "load/registry.h"
#include "load/textimport.h"
#include "platform/jet/jet.h"

namespace qf {

// Imports a film index file into one existing project: the project's field types are read first
// because Load_CarIndexes needs them, then come the import, document security and the shared
// DGINFO row. Only an aborted read of the types returns early. A cancelled or failed import still
// passes through security and registration, and its outcome becomes the return code at the very
// end.
qint16 Load_CarFile(LoadRun& run, const QString& Path, qint32 ProjectId)
{
    run.cleanedGroups.clear(); // each group load deletes a project's old rows once
    const QString procedure = QStringLiteral("Load_CarFile");
    LoadProgress& progress = run.progress;
    progress.SetCancelEnabled(false);
    progress.SetOperation(QStringLiteral("Loading Project Information"));
    progress.Refresh();
    db::FieldTypeCodes types{};
    if (RunStep(procedure, [&] {
            jet::Database sys = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly);
            jet::Recordset rs =
                sys.openSnapshot(QStringLiteral("SELECT * FROM PROJECTSETUP WHERE PROJID = ") + QString::number(ProjectId));
            // A project without a PROJECTSETUP row is no error here: the types stay zero and the
            // import goes on with them.
            if (rs.noRows()) return;
            for (int n = 1; n <= kProjectFieldSlots; ++n) types[size_t(n)] = qint16(rs.field(Numbered("IDTYPE", n)).toInteger());
        }) == StepResult::Aborted)
        return autoRunFail;

    progress.SetOperation(QStringLiteral("Loading C.A.R. Information"));
    progress.Refresh();
    const ImportOutcome outcome = Load_CarIndexes(run, Path, ProjectId, types);

    progress.SetOperation(QStringLiteral("Performing Document Security"));
    progress.Refresh();
    bool failed = outcome == ImportOutcome::Failed;
    if (!Load_PerformDocSec(run, ProjectId, QStringLiteral("@R"))) failed = true;
    const DataGroupRow row{QStringLiteral("CAR FILE"),  QStringLiteral("CAR"),
                           QStringLiteral("@CAR FILE"), dgtypeCarFile,
                           LoadDateText(false),         QString()};
    // The final true asks for the row to be added only when there is none, since all film imports
    // share it.
    if (!RegisterDataGroup(run, procedure, row, kNoRowLong, true)) failed = true;
    // Cancel outranks a failure in security or registration.
    if (outcome == ImportOutcome::Cancelled) return autoRunCancelled;
    return failed ? autoRunFail : autoRunSuccess;
}

} // namespace qf
