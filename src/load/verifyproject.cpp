// Load_VerifyAddProj: the lookup of the target project, its creation with the clean-up of a failed
// one, and the slot-by-slot reconciliation of an existing project's fields with their notes.
#include "load/verifyproject.h"
#include "core/errors.h"
#include "core/fieldtype.h"
#include "core/helpers.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "db/projectfiles.h"
#include "load/reconcile.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"

namespace qf {
namespace {

// Resolves a project name to the PROJID that a load writes to. Load_VerifyAddProj opens the system
// database, works out the next number and looks the name up; what it finds decides between
// creating the project and comparing its fields slot by slot. Creation runs in a fixed order:
// files, row, then groups. Database work goes through RunStep, and an aborted step ends the call
// with 0. The caller's arrays are changed in place along the way.
const QString kProcedure = QStringLiteral("Load_VerifyAddProj");

// A message of this operation: an error-log line with -1001 unattended, a box otherwise.
int Tell(const QString& text, int style)
{
    if (IsUnattended()) {
        LogError(kProcedure, kUnattendedCheckFailed, text);
        // Nobody is there to answer, so the reply is the refusing one.
        return ui::vbNo;
    }
    return ui::MsgBox(text, style);
}

// Makes the project's files; a creator that fails is told, and what the creation made is gone.
bool CreateFilesOf(qint32 id, const FieldTexts& names, const db::FieldTypeCodes& types, const db::FieldFlags& indexed,
                   QStringList& made)
{
    QStringList nameList;
    // The list has no unused first element: slot 1 lands at index 0, while the types and flags are
    // passed on as arrays counted from 1.
    for (int n = 1; n <= kProjectFieldSlots; ++n) nameList << names[size_t(n)];
    const db::ProjectFilesCreation created = db::CreateProjectFiles(gCentralDbPath, id, gDB16Bit, types, nameList, indexed);
    // What cannot be removed stays; the next creation reports it as already existing.
    made = created.made;
    if (!created.failed) return true;
    Tell(db::ProjectFileFailureText(*created.failed), ui::vbExclamation | ui::vbOKOnly);
    return false;
}

} // namespace

qint32 Load_VerifyAddProj(const QString& ProjectName, bool& ProjectAppendOnly, FieldTexts& IDNames, db::FieldTypeCodes& IDTypes,
                          db::FieldFlags& IDIndexedFlags, const FieldTexts& IDFormats, bool MustExist)
{
    // True for every result but Aborted. A return inside a body leaves only that body, so results
    // travel out through the captured variables.
    const auto step = [&](const std::function<void()>& body) { return RunStep(kProcedure, body) != StepResult::Aborted; };
    jet::Database sys;
    jet::Recordset project;
    qint32 newId = 1;
    if (!step([&] { sys = jet::Database::open(SystemDbFile()); })) return 0;
    if (!step([&] {
            jet::Recordset top = sys.openSnapshot(QStringLiteral("SELECT MAX(PROJID) FROM PROJECTSETUP"));
            // MAX over an empty table is null and leaves newId at 1. A highest PROJID of 41 gives
            // 42, and gaps below it are not filled.
            if (!top.noRows() && !top.field(0).isNull()) newId = qint32(top.field(0).toInteger()) + 1;
        }))
        return 0;
    if (!step([&] {
            // One dynaset serves both ways: its row is read when the project exists, and it takes
            // the addNew when there is none.
            project =
                sys.openDynaset(QStringLiteral("SELECT * FROM PROJECTSETUP WHERE PROJNAME LIKE ") + SqlLikeName(ProjectName));
        }))
        return 0;

    if (!project.isOpen() || project.noRows()) {
        if (MustExist) {
            Tell(QStringLiteral("Project ") + ProjectName + QStringLiteral(" does not yet exist."),
                 ui::vbExclamation | ui::vbOKOnly);
            return 0;
        }
        QStringList made;
        // The files come before the row, so a failed creation leaves no PROJECTSETUP row without
        // its files. If the row then fails, the list in made says which files to remove.
        if (!CreateFilesOf(newId, IDNames, IDTypes, IDIndexedFlags, made)) return 0;
        ProjectAppendOnly = false;
        const bool saved = step([&] {
            project.addNew();
            project.setField(QStringLiteral("PROJNAME"), jet::Value::text(ProjectName));
            project.setField(QStringLiteral("APPENDONLY"), jet::Value::boolean(false));
            project.setField(QStringLiteral("FULLTEXT"), jet::Value::boolean(true));
            for (int n = 1; n <= kProjectFieldSlots; ++n) {
                const size_t k = size_t(n);
                // A memo field is never indexed, and the caller's flag says so afterwards.
                if (!IDIndexedFlags[k] || IDTypes[k] == ftMemo) IDIndexedFlags[k] = false;
                project.setField(Numbered("IDNAME", n), jet::Value::text(IDNames[k]));
                project.setField(Numbered("IDTYPE", n), jet::Value::integer(IDTypes[k]));
                project.setField(Numbered("IDINDEXED", n), jet::Value::boolean(IDIndexedFlags[k]));
                project.setField(Numbered("IDFORMAT", n), jet::Value::text(IDFormats[k]));
            }
            project.setField(QStringLiteral("PROJID"), jet::Value::integer(newId));
            project.update();
        });
        // Both are closed first, so that neither the file clean-up nor the adding of groups runs
        // while this call still holds the system database open.
        project.close();
        sys.close();
        if (!saved) {
            // Without its row the project does not exist: its files would only block the number.
            db::RemoveMadeProjectFiles(made);
            return 0;
        }
        // Reached only once the row is saved, so no groups are made for a project that was not
        // created.
        AddDefaultProjectGroups(ProjectName, QLatin1String(kLoadedProjectAllRights));
        return newId;
    }

    qint32 id = 0;
    bool refused = false;
    if (!step([&] {
            project.moveFirst();
            id = qint32(project.field(QStringLiteral("PROJID")).toInteger());
            const jet::Value appendOnly = project.field(QStringLiteral("APPENDONLY"));
            // A null APPENDONLY counts as off.
            ProjectAppendOnly = !appendOnly.isNull() && appendOnly.toBool();
        }))
        return 0;
    // Stops after the first refused slot; the slots behind it keep their incoming types and raise
    // no further notes.
    for (int n = 1; n <= kProjectFieldSlots && !refused; ++n) {
        const size_t k = size_t(n);
        if (!step([&] {
                const QString storedName = project.field(Numbered("IDNAME", n)).toString();
                const qint16 storedType = qint16(project.field(Numbered("IDTYPE", n)).toInteger());
                if (MustExist) {
                    IDTypes[k] = storedType;
                    IDNames[k] = storedName;
                    // Leaves only this slot's body, and the loop goes on with the next slot.
                    return;
                }
                // Kept because IDTypes[k] is overwritten below, while the note has to name the
                // type the load brought.
                const qint16 incoming = IDTypes[k];
                const FieldReconciliation r = ReconcileField(storedType, incoming, IDNames[k] != storedName);
                IDTypes[k] = r.type;
                // With the setting on, the reconciled type has already been taken over; only the
                // note and its power to refuse fall away.
                if (r.note == FieldNote::None || Settings.gHideLoadErrors) return;
                const QString note = FieldNoteText(r.note, IDNames[k], incoming, storedName, storedType);
                if (IsUnattended()) {
                    Tell(note, ui::vbOKOnly);
                    refused = true;
                } else if (ui::MsgBox(DiscrepancyQuestion(note), ui::vbQuestion | ui::vbYesNo) == ui::vbNo) {
                    refused = true;
                }
            }))
            return 0;
    }
    return refused ? 0 : id;
}

} // namespace qf
