// Load_ExternalDG: the working copy of DATAGRP.EXT, its DG= and PROJECT= lines, the project's
// verification (it must exist), the append decision, the import, document security and DGINFO.
#include "load/externalloader.h"
#include "core/errors.h"
#include "load/docsecurity.h"
#include "load/loadfiles.h"
#include "load/registration.h"
#include "load/registry.h"
#include "load/textformats.h"
#include "load/textimport.h"
#include "load/verifyproject.h"
#include "platform/files/fileio.h"
#include "platform/ui/prompts.h"

namespace qf {
namespace {

// Brings one external data group from its control file to a registered group. The control file is
// copied first, and the header lines and the import both read that copy, which is removed once the
// import and security are over. A refused header or a failed read ends the call early. After that,
// the project found by the verification steers the rest: without one, import, security and
// registration are all passed over. Trouble along the way gathers in one flag, which decides the
// unattended result at the end.
const QString kProcedure = QStringLiteral("Load_ExternalDG");
constexpr long kInputPastEnd = 62;

} // namespace

void Load_ExternalDG(LoadRun& run, const QString& ControlFile)
{
    run.cleanedGroups.clear(); // each group load deletes a project's old rows once
    LoadProgress& progress = run.progress;
    bool failed = false;
    // Every step run through Do shares the failed flag, which the import, security and
    // registration results also set by hand below.
    const auto Do = [&](const std::function<void()>& body) { return LoadStep(kProcedure, failed, body); };
    const auto Operation = [&](const QString& text) {
        progress.SetOperation(text);
        progress.Refresh();
    };
    progress.SetCancelEnabled(false);
    Operation(QStringLiteral("Copying Data File"));
    const QString workPath = WorkingFile(QStringLiteral("DATAGRP.EXT"));
    QStringList lines;
    // The steps are chained, so the first that returns false skips the rest: an old copy is
    // removed, the new one made, then read. An empty file is raised as error 62 inside the step
    // and so ends like a failed read.
    if (!Do([&] { RemoveFileIfPresent(workPath); }) || !Do([&] { CopyFileTo(ControlFile, workPath); }) || !Do([&] {
            lines = ReadCrLines(workPath);
            if (lines.isEmpty()) throw QfError(kInputPastEnd, QStringLiteral("Input past end of file"));
        })) {
        Do([&] { RemoveFileIfPresent(workPath); });
        return;
    }
    // The second line is read only after the first has passed: a file of one line whose name is
    // refused reads no further.
    const ExternalHeader header = ReadExternalHeader(lines[0], lines.value(1), ControlFile);
    if (!header.groupName.isEmpty() && lines.size() < 2) {
        Do([] { throw QfError(kInputPastEnd, QStringLiteral("Input past end of file")); });
        Do([&] { RemoveFileIfPresent(workPath); });
        return;
    }
    if (!header.refusal.isEmpty()) {
        ReportLoadFinding(run, kProcedure, header.refusal, ui::vbExclamation);
        return;
    }

    Operation(QStringLiteral("Verifying External Project ") + header.groupName);
    FieldTexts names{}, formats{};
    db::FieldTypeCodes types{};
    db::FieldFlags indexed{};
    bool projectAppendOnly = false;
    const qint32 projectId = Load_VerifyAddProj(header.projectName, projectAppendOnly, names, types, indexed, formats, true);
    bool cancelled = false;
    qint32 linesRead = 0;
    if (projectId > 0) {
        // The project's own setting counts only under appendByProject. Otherwise everything but
        // appendFullLoad appends: with appendOnly, a project whose setting is false still gives
        // true.
        const bool append = run.AppendOption == appendByProject ? projectAppendOnly : run.AppendOption != appendFullLoad;
        Operation(QStringLiteral("Loading Project ") + header.groupName);
        const ImportOutcome outcome = Load_ExtIndexes(run, projectId, workPath, types, header.groupName, append, linesRead);
        cancelled = outcome == ImportOutcome::Cancelled;
        // A failed import, unlike a cancelled one, still goes on to document security and
        // registration; only the flag remembers it.
        if (outcome == ImportOutcome::Failed) failed = true;
        if (!cancelled) {
            Operation(QStringLiteral("Performing Document Security"));
            if (!Load_PerformDocSec(run, projectId, header.groupName)) failed = true;
        }
    }
    if (projectId > 0 || !run.Unattended()) {
        progress.SetStatus(QString());
        progress.SetProgressValue(0);
        progress.Refresh();
    }
    Do([&] { RemoveFileIfPresent(workPath); });
    if (projectId > 0 && !cancelled) {
        const DataGroupRow row{header.groupName, CommaIdEntry(projectId), ControlFileFolder(ControlFile),
                               dgtypeExternal,   LoadDateText(true),      LastIdEntry(1, linesRead)};
        if (!RegisterDataGroup(run, kProcedure, row, kNoRowLong)) failed = true;
    }
    if (!run.Unattended()) return;
    // With no project neither branch runs, and AutoRunResult keeps the value it had on entry, as
    // it does after the early returns above.
    if (cancelled)
        run.AutoRunResult = autoRunCancelled;
    else if (projectId > 0)
        run.AutoRunResult = failed ? autoRunFail : autoRunSuccess;
}

} // namespace qf
