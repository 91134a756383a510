// Load_DataGroup: the working copy of the group's database, its name and projects, the loop over
// them (verification, append decision, full-text copy, import, lists, security), clean-up, DGINFO.
#include "load/captureloader.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "load/captureimport.h"
#include "load/docsecurity.h"
#include "load/loadfiles.h"
#include "load/registration.h"
#include "load/registry.h"
#include "load/verifyproject.h"
#include "platform/files/fileio.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"

namespace qf {
namespace {

// Loads one capture data group from a private copy of its database. Run copies the control file,
// opens the copy, reads the group name and collects the projects; then ReadFormats completes each
// project and LoadProject verifies, imports and secures it. Both methods need the copy still in
// place, so CleanUp comes after the loop, and Register after that, working from the ids gathered
// in memory. Steps that can raise go through Do, which shares the failed_ flag that Run reads when
// it sets the unattended result.
const QString kProcedure = QStringLiteral("Load_DataGroup");
// Six items for each of 25 fields make 150, and one more ends the list. The highest item read is
// 24 x 6 = 144.
constexpr int kLimitItems = 151;
constexpr int kLimitItemsPerField = 6;

// One PROJECTSETUP row of the group with its fields' definitions.
struct GroupProject {
    qint32 number = 0;
    QString name;
    // The four arrays are filled from slot 1, so index n is field n of the table and slot 0 stays
    // unused.
    FieldTexts names{};
    db::FieldTypeCodes types{};
    db::FieldFlags indexed{};
    // Empty until ReadFormats runs; the other members come from the PROJECTSETUP row.
    FieldTexts formats{};
};

class CaptureLoad {
public:
    CaptureLoad(LoadRun& run, const QString& controlFile)
        : run_(run),
          controlFile_(controlFile)
    {}
    void Run();

private:
    LoadRun& run_;
    const QString controlFile_;
    const QString workPath_ = WorkingFile(QStringLiteral("DATAGRP.MDB"));
    const QString textCopy_ = WorkingFile(QStringLiteral("FPLOAD.MDB"));
    // Only read: a writable connection would join the import's transactions with a write lock that
    // the import's own reading of the same copy keeps from committing.
    jet::Database copy_;
    // Set when the copy has a SCANSETUP32 table; ReadFormats then reads that table instead of
    // LIMITSETUP.
    bool scanSetup32_ = false;
    QString groupName_;
    // Gains an entry only once an import has returned without being cancelled, so an empty text
    // means there is nothing to register.
    QString assocProjs_;
    QString lastIds_;
    bool failed_ = false;

    bool Do(const std::function<void()>& body) { return LoadStep(kProcedure, failed_, body); }
    void ReadFormats(GroupProject& project);
    // Loads one project; false when the load must stop.
    bool LoadProject(GroupProject& project, bool& cancelled);
    void CleanUp();
    void Register();
};

// Finds the formats by project name, not number, and reads only the first matching row.
void CaptureLoad::ReadFormats(GroupProject& project)
{
    const QString name = SqlLikeName(project.name);
    jet::Recordset formats =
        copy_.openSnapshot(scanSetup32_ ? QStringLiteral("SELECT LIMIT FROM SCANSETUP32 WHERE PROJNAME LIKE ") + name
                                        : QStringLiteral("SELECT * FROM LIMITSETUP WHERE PROJNAME LIKE ") + name);
    for (int n = 1; n <= kProjectFieldSlots; ++n) {
        QString& format = project.formats[size_t(n)];
        // Cleared before the row test, so a project without a matching row gets empty formats
        // rather than an error.
        format.clear();
        if (formats.noRows()) continue;
        format = scanSetup32_ ? GetLimitFieldFormat(formats.field(0).toString(), n)
                              : formats.field(Numbered("FIELDFORMAT", n)).toString();
    }
}

bool CaptureLoad::LoadProject(GroupProject& p, bool& cancelled)
{
    LoadProgress& progress = run_.progress;
    const QString label = groupName_ + QLatin1Char('-') + QString::number(p.number);
    progress.SetOperation(QStringLiteral("Verifying/Adding Project ") + label);
    progress.Refresh();
    bool projectAppendOnly = false;
    const qint32 projectId = Load_VerifyAddProj(p.name, projectAppendOnly, p.names, p.types, p.indexed, p.formats, false);
    // A refused project leaves before the id lists are touched and is therefore not registered.
    // Returning true lets an interactive run go on to the next project.
    if (projectId <= 0) return !run_.Unattended();

    // With appendByProject the verified project's own setting decides; otherwise every option
    // except appendFullLoad appends.
    const bool append = run_.AppendOption == appendByProject ? projectAppendOnly : run_.AppendOption != appendFullLoad;

    bool fullText = false;
    // The text copy has one name for all projects. If project 3 has FP3.MDB and project 4 has no
    // such file, project 3's page texts would still be lying there during project 4's import.
    if (!Do([&] { RemoveFileIfPresent(textCopy_); })) return false;
    const QString textDb =
        ControlFileFolder(controlFile_) + QStringLiteral("FP") + QString::number(p.number) + QStringLiteral(".MDB");
    if (!Do([&] {
            // Leaves only the lambda: the step still counts as done and the import goes ahead
            // without page texts.
            if (!FileExists(textDb)) return;
            progress.SetOperation(QStringLiteral("Copying Full Page OCR DB"));
            progress.Refresh();
            CopyFileTo(textDb, textCopy_);
            // Set after the copy, so the import is told of page texts only when they have arrived.
            fullText = true;
        }))
        return false;

    progress.SetOperation(QStringLiteral("Loading Project ") + label);
    progress.Refresh();
    qint32 lastSequence = 0;
    const ImportOutcome outcome =
        Load_DGIndexes(run_, projectId, p.number, workPath_, p.types, groupName_, append, lastSequence, fullText);
    // Returns before the lists grow: the cancelled project is not registered, while those imported
    // before it still are.
    if (outcome == ImportOutcome::Cancelled) {
        cancelled = true;
        return false;
    }
    // An import ended by an error still counts as imported as far as it read: the load goes on.
    if (outcome == ImportOutcome::Failed) failed_ = true;
    // The two lists grow together but hold different numbers: here the central project id, below
    // the group's own project number with its last IDNUM.
    assocProjs_ += CommaIdEntry(projectId);
    lastIds_ += LastIdEntry(p.number, lastSequence);

    progress.SetOperation(QStringLiteral("Performing Document Security"));
    progress.Refresh();
    if (!Load_PerformDocSec(run_, projectId, groupName_)) failed_ = true;
    return true;
}

// Closes the database first, since an open one holds its file and lock file. Each deletion is
// guarded separately, so one that fails neither keeps the others from running nor marks the load
// as failed.
void CaptureLoad::CleanUp()
{
    copy_.close();
    for (const QString& file : {workPath_, jet::LockFilePath(workPath_), textCopy_}) {
        PassOverError([&] { RemoveFileIfPresent(file); });
    }
}

void CaptureLoad::Register()
{
    const DataGroupRow row{groupName_, assocProjs_, ControlFileFolder(controlFile_), dgtypeCapture, LoadDateText(true), lastIds_};
    if (!RegisterDataGroup(run_, kProcedure, row, kNoRowLong)) failed_ = true;
}

void CaptureLoad::Run()
{
    LoadProgress& progress = run_.progress;
    run_.cleanedGroups.clear();
    progress.SetCancelEnabled(false);
    progress.SetOperation(QStringLiteral("Copying Data Group Database"));
    progress.Refresh();

    std::vector<GroupProject> projects;
    bool ranToEnd = false;
    bool cancelled = false;
    // The chain stops at the first step that fails, so the copy is opened only after a fresh one
    // was made and its tables are listed only once it is open.
    const bool opened = Do([&] { RemoveFileIfPresent(workPath_); }) && Do([&] { CopyFileTo(controlFile_, workPath_); }) &&
        Do([&] { copy_ = jet::Database::open(workPath_, jet::OpenMode::ReadOnly); }) && Do([&] {
                            for (const QString& table : copy_.tableNames())
                                if (table.toUpper() == QLatin1String("SCANSETUP32")) scanSetup32_ = true;
                        });
    if (opened) {
        bool named = false;
        if (!Do([&] {
                jet::Recordset rs = copy_.openSnapshot(QStringLiteral("SELECT DGNAME FROM DATAGROUPINFO"));
                // An empty or blank name is a missing one: as a DATAGROUP pattern it would take every group's rows.
                if (!rs.noRows()) groupName_ = rs.field(0).toString();
                named = !groupName_.trimmed().isEmpty();
            })) {
            named = true; // an error, not a missing name: the clean-up follows
        } else if (!named) {
            ReportLoadFinding(run_, kProcedure, QStringLiteral("Error Loading the data group name for ") + controlFile_,
                              ui::vbExclamation);
            copy_.close();
            return;
        }
    }
    // An error while reading the name arrives here with opened still true; the test of failed_
    // keeps it from loading projects under no name.
    if (opened && !failed_ && Do([&] {
            // The whole list is read before any project is loaded, so an error in a later row ends
            // the load before the first import.
            jet::Recordset rs = copy_.openSnapshot(QStringLiteral("SELECT ALL * FROM PROJECTSETUP"));
            for (; !rs.eof(); rs.moveNext()) {
                GroupProject p;
                p.number = qint32(rs.field(QStringLiteral("PROJID")).toInteger());
                p.name = RequiredValue(rs.field(QStringLiteral("PROJNAME"))).toString();
                for (int n = 1; n <= kProjectFieldSlots; ++n) {
                    p.names[size_t(n)] = RequiredValue(rs.field(Numbered("IDNAME", n))).toString();
                    p.types[size_t(n)] = qint16(rs.field(Numbered("IDTYPE", n)).toInteger());
                    p.indexed[size_t(n)] = rs.field(Numbered("IDINDEXED", n)).toBool();
                }
                projects.push_back(p);
            }
        })) {
        // Stays true when PROJECTSETUP has no rows, as there is then no project to stop at.
        ranToEnd = true;
        for (GroupProject& p : projects) {
            if (!Do([&] { ReadFormats(p); }) || !LoadProject(p, cancelled)) {
                ranToEnd = false;
                break;
            }
            progress.SetStatus(QString());
            progress.SetProgressValue(0);
            progress.Refresh();
        }
    }
    CleanUp();
    // Runs after a cancel or an error too, so that the projects already imported are recorded.
    if (!assocProjs_.isEmpty()) Register();
    // A load that an error cut short, an import's or its registration's, has not succeeded.
    if (run_.Unattended()) {
        // Cancel is tested first and outranks a failure noted for an earlier project.
        if (cancelled)
            run_.AutoRunResult = autoRunCancelled;
        else if (ranToEnd && !failed_)
            run_.AutoRunResult = autoRunSuccess;
        else if (failed_)
            run_.AutoRunResult = autoRunFail;
    }
}

} // namespace

QString GetLimitFieldFormat(const QString& limit, int n)
{
    // Splitting keeps empty items, so blank settings still count towards the 151 and do not shift
    // the positions. A text without a TAB is used whole.
    const QStringList items = limit.section(QLatin1Char('\t'), 0, 0).split(QLatin1Char('|'));
    if (items.size() != kLimitItems || n < 1 || n > kProjectFieldSlots) return QString();
    // Field 1 takes item 0, field 3 item 12 and field 25 item 144.
    return items[qsizetype(n - 1) * kLimitItemsPerField];
}

void Load_DataGroup(LoadRun& run, const QString& ControlFile) { CaptureLoad(run, ControlFile).Run(); }

} // namespace qf
