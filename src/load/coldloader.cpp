// Load_ColdGrp: the working copy of COLDGRP.DAT, its group name and project count, the loop over the
// group projects (index file copy, verification, append decision, import, lists, security), DGINFO.
#include "load/coldloader.h"
#include "core/errors.h"
#include "core/helpers.h"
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

// Loads a COLD group described by a text control file. Run copies that file, takes the group name
// and project count from the copy and calls LoadProject for each number up to the count.
// LoadProject fetches the index file, verifies the target, imports and secures, adding to the id
// lists that Run finally registers. Failures collect in failed_ and a cancel in cancelled_; Run
// turns both into the unattended result after clean-up and registration.
const QString kProcedure = QStringLiteral("Load_ColdGrp");

class ColdLoad {
public:
    ColdLoad(LoadRun& run, const QString& controlFile)
        : run_(run),
          controlFile_(controlFile),
          folder_(ControlFileFolder(controlFile))
    {}
    void Run();

private:
    LoadRun& run_;
    const QString controlFile_;
    const QString folder_;
    const QString workPath_ = WorkingFile(QStringLiteral("COLDGRP.DAT"));
    QString indexCopy_; // the working IDX<n>.DAT of the last project that reached its copy
    QString groupName_;
    QString assocProjs_;
    QString lastIds_;
    bool failed_ = false;
    bool cancelled_ = false;

    bool Do(const std::function<void()>& body) { return LoadStep(kProcedure, failed_, body); }
    // Marks the load as failed as well as reporting, so an unattended run that stops here ends
    // with autoRunFail.
    void Tell(const QString& text)
    {
        failed_ = true;
        ReportLoadFinding(run_, kProcedure, text, ui::vbExclamation);
    }
    void Operation(const QString& text)
    {
        run_.progress.SetOperation(text);
        run_.progress.Refresh();
    }
    // Loads project n; false when the load must stop.
    bool LoadProject(ColdProject& p);
};

// The index file is fetched before the project is verified, so a missing file ends the load before
// a target project is created for it.
bool ColdLoad::LoadProject(ColdProject& p)
{
    const QString number = QString::number(p.number);
    const QString fileName = QStringLiteral("IDX") + number + QStringLiteral(".DAT");
    Operation(QStringLiteral("Copying Index File"));
    // Recorded before the copy is made, so that Run's clean-up also covers a copy that broke off
    // halfway.
    indexCopy_ = WorkingFile(fileName);
    if (!Do([&] { RemoveFileIfPresent(indexCopy_); })) return false;
    const QString source = folder_ + fileName;
    if (!ListedFile(source)) {
        Tell(QStringLiteral("Unable to locate file ") + source);
        return false;
    }
    if (!Do([&] { CopyFileTo(FileInFolder(folder_, fileName), indexCopy_); })) return false;

    const QString label = groupName_ + QLatin1Char('-') + number;
    Operation(QStringLiteral("Verifying/Adding Project ") + label);
    bool projectAppendOnly = false;
    const qint32 projectId = Load_VerifyAddProj(p.name, projectAppendOnly, p.names, p.types, p.indexed, p.formats, false);
    // No id is listed for a refused project, so it is not registered. Only an unattended run
    // counts the refusal as a failure and stops.
    if (projectId <= 0) {
        if (run_.Unattended()) failed_ = true;
        return !run_.Unattended();
    }
    // The project's own setting counts only under appendByProject; any other option decides for
    // all projects alike, and only appendFullLoad reloads.
    const bool append = run_.AppendOption == appendByProject ? projectAppendOnly : run_.AppendOption != appendFullLoad;

    Operation(QStringLiteral("Loading Project ") + label);
    qint32 lastSequence = 0;
    const ImportOutcome outcome =
        Load_CGIndexes(run_, projectId, p.number, indexCopy_, p.types, groupName_, p.numDocs, append, lastSequence);
    // Leaves before the id lists are extended, so the cancelled project is not registered but
    // earlier ones are.
    if (outcome == ImportOutcome::Cancelled) {
        cancelled_ = true;
        return false;
    }
    // An import ended by an error or a malformed line counts as imported as far as it read.
    if (outcome == ImportOutcome::Failed) failed_ = true;
    assocProjs_ += CommaIdEntry(projectId);
    lastIds_ += LastIdEntry(p.number, lastSequence);

    Operation(QStringLiteral("Performing Document Security"));
    // A failure in security marks the load but does not stop it: the next project is still loaded.
    if (!Load_PerformDocSec(run_, projectId, groupName_)) failed_ = true;
    return true;
}

void ColdLoad::Run()
{
    LoadProgress& progress = run_.progress;
    progress.SetCancelEnabled(false);
    progress.SetOperation(QStringLiteral("Copying COLD Files"));
    progress.Refresh();
    if (!Do([&] { RemoveFileIfPresent(workPath_); }) || !Do([&] { CopyFileTo(controlFile_, workPath_); })) return;

    groupName_ = ColdGroupName(workPath_);
    if (groupName_.isEmpty()) {
        ReportLoadFinding(run_, kProcedure, QStringLiteral("Error Loading the data group name for ") + controlFile_,
                          ui::vbExclamation);
        return;
    }
    const qint32 count = ColdProjectCount(workPath_);
    if (count < 1) {
        ReportLoadFinding(run_, kProcedure, QStringLiteral("There appear to be no projects to load for ") + controlFile_,
                          ui::vbExclamation);
        return;
    }

    bool ranToEnd = true;
    for (qint32 n = 1; n <= count; ++n) {
        std::optional<ColdProject> project = ReadColdProject(workPath_, n);
        // Numbers may have gaps: with a count of 5 and no project 3, the loop goes from 2 to 4 and
        // the load can still succeed.
        if (!project) continue;
        if (!LoadProject(*project)) {
            ranToEnd = false;
            break;
        }
        progress.SetStatus(QString());
        progress.SetProgressValue(0);
        progress.Refresh();
    }

    for (const QString& file : {workPath_, indexCopy_}) {
        // The index copy's path is empty when no project got as far as its copy. Deletion goes
        // through Do, so an error here can turn the result into a failure, unlike in the capture
        // loader.
        if (!file.isEmpty()) Do([&] { RemoveFileIfPresent(file); });
    }
    // Reached after a cancel or a stop as well, so whatever was imported until then is recorded.
    if (!assocProjs_.isEmpty()) {
        const DataGroupRow row{groupName_, assocProjs_, folder_, dgtypeCold, LoadDateText(false), lastIds_};
        if (!RegisterDataGroup(run_, kProcedure, row, kNoRowLong)) failed_ = true;
    }
    if (!run_.Unattended()) return;
    // Tested before failed_, so a cancelled load reports the cancel even if an earlier project had
    // failed.
    if (cancelled_)
        run_.AutoRunResult = autoRunCancelled;
    else
        run_.AutoRunResult = ranToEnd && !failed_ ? autoRunSuccess : autoRunFail;
}

} // namespace

void Load_ColdGrp(LoadRun& run, const QString& ControlFile)
{
    run.cleanedGroups.clear(); // each group load deletes a project's old rows once
    ColdLoad(run, ControlFile).Run();
}

} // namespace qf
