// CreateProject, RenameProject and SetProjectFlags on ZRBSYS.MDB, opened for one call each.
#include "projects/projectrecords.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/project.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "db/projectfiles.h"
#include "platform/files/programfolder.h"
#include "platform/jet/jet.h"
#include "platform/profile/inifile.h"
#include "platform/ui/prompts.h"
#include "projects/wholechange.h"
#include <functional>

namespace qf::projects {
namespace {

// Aborted alone counts as failure here; after any result but that, the caller goes on. Where a
// step must really have been done, CreateProject compares RunStep with Done instead.
bool Step(const QString& procedure, const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; }

QString InUseText(const QString& name) { return name + QStringLiteral(" is already in use by another project."); }

// The PROJIDs of the projects whose name is `name` (literally, letter case ignored).
bool ProjectsNamed(const QString& procedure, jet::Database& sys, const QString& name, QList<qint32>& ids)
{
    // The list is cleared inside the step, so a body that runs again starts from an empty list
    // instead of adding the same PROJIDs twice.
    return Step(procedure, [&] {
        ids.clear();
        jet::Recordset rs =
            sys.openSnapshot(QStringLiteral("SELECT PROJID FROM PROJECTSETUP WHERE PROJNAME LIKE ") + SqlLikeName(name));
        for (; !rs.eof(); rs.moveNext()) ids << qint32(rs.field(0).toInteger());
    });
}

// Moves this workstation's settings section of a project to its new name.
void MoveSettingsSection(const QString& from, const QString& to)
{
    // A rename from "Sales" to "SALES" has nothing to move. If section names are matched without
    // regard to letter case, both names mean one section, and the removal at the end would wipe
    // the settings just written.
    if (from.compare(to, Qt::CaseInsensitive) == 0) return;
    const QString file = ProgramFile(QStringLiteral("ZRB.INI"));
    const std::vector<IniKey> keys = ReadIniSection(file, from);
    if (keys.empty()) return;
    for (const IniKey& k : keys)
        if (!WriteIniFile(file, to, k.key, k.value)) return; // the old section stays whole
    // The removal comes last, after each key has been written under the new name, so a failed
    // write never costs a setting.
    RemoveIniSection(file, from);
}

} // namespace

// Works in an order that keeps failure cheap: the number and the name are checked while nothing
// has been made, then come the files, then the row, then the groups. Only the row step has
// something to undo here, the files made just before it.
qint32 CreateProject(const QString& name, bool appendOnly, FieldSlots& fields, bool fullText)
{
    const QString procedure = QStringLiteral("CreateProject");
    jet::Database sys;
    qint32 newId = 1;
    QList<qint32> named;
    if (!Step(procedure, [&] { sys = jet::Database::open(SystemDbFile()); })) return 0;
    if (!Step(procedure, [&] {
            // MAX over an empty table gives one row holding Null, so newId stays 1. With PROJIDs 3
            // and 7 stored the new number is 8; gaps below the highest number are not filled.
            jet::Recordset top = sys.openSnapshot(QStringLiteral("SELECT MAX(PROJID) FROM PROJECTSETUP"));
            if (!top.noRows() && !top.field(0).isNull()) newId = qint32(top.field(0).toInteger()) + 1;
        }))
        return 0;
    if (!ProjectsNamed(procedure, sys, name, named)) return 0;
    if (!named.isEmpty()) {
        ui::MsgBox(InUseText(name), ui::vbOKOnly);
        return 0;
    }
    // Slots count from 1, so element 0 is skipped. The flag is cleared before the files are made
    // because the creator and the IDINDEXED columns both read it, and the two must agree.
    for (size_t k = 1; k < fields.size(); ++k)
        if (fields[k].type == ftMemo) fields[k].indexed = false;
    const db::ProjectFilesCreation made =
        db::CreateProjectFiles(gCentralDbPath, newId, gDB16Bit, TypesOf(fields), FieldNames(fields), IndexedOf(fields));
    if (made.failed) {
        ui::MsgBox(db::ProjectFileFailureText(*made.failed), ui::vbExclamation | ui::vbOKOnly);
        return 0;
    }
    // Only Done counts as saved. Step would also let through a failed write that did not end in
    // Aborted, and the project would then have files but no row.
    const bool saved = RunStep(procedure, [&] {
                           // Project numbers start at 1, so this condition selects no row: the
                           // dynaset serves only to append, and the existing projects are not
                           // read.
                           jet::Recordset row = sys.openDynaset(QStringLiteral("SELECT * FROM PROJECTSETUP WHERE PROJID = 0"));
                           row.addNew();
                           row.setField(QStringLiteral("PROJNAME"), jet::Value::text(name));
                           row.setField(QStringLiteral("APPENDONLY"), jet::Value::boolean(appendOnly));
                           row.setField(QStringLiteral("FULLTEXT"), jet::Value::boolean(fullText));
                           // Slot k fills the columns numbered k, so slot 7 goes to IDNAME7,
                           // IDTYPE7 and so on. Empty slots are written too, with whatever their
                           // FieldSlot holds.
                           for (int k = 1; k <= kProjectFieldSlots; ++k) {
                               const FieldSlot& f = fields[size_t(k)];
                               row.setField(Numbered("IDNAME", k), jet::Value::text(f.name));
                               row.setField(Numbered("IDTYPE", k), jet::Value::integer(f.type));
                               row.setField(Numbered("IDINDEXED", k), jet::Value::boolean(f.indexed));
                               row.setField(Numbered("IDFORMAT", k), jet::Value::text(f.format));
                               row.setField(Numbered("IDOPTIONS", k), jet::Value::text(IDOptionsText(f.wildcard)));
                           }
                           row.setField(QStringLiteral("PROJID"), jet::Value::integer(newId));
                           row.update();
                       }) == StepResult::Done;
    sys.close();
    if (!saved) {
        // Without its row the project does not exist: its files would only block the number.
        db::RemoveMadeProjectFiles(made.made);
        return 0;
    }
    // The groups are made from the name alone and come after the row is stored, so a creation that
    // fails earlier leaves no groups behind.
    AddDefaultProjectGroups(name, QLatin1String(kDefinedProjectAllRights));
    return newId;
}

// All refusals are settled by reading, before the transaction starts. The old name is fetched from
// the row because the rights, the groups and the settings section are found by name, not by
// number.
bool RenameProject(qint32 projId, const QString& newName)
{
    const QString procedure = QStringLiteral("RenameProject");
    jet::Database sys;
    QList<qint32> named;
    if (!Step(procedure, [&] { sys = jet::Database::open(SystemDbFile()); })) return false;
    if (!ProjectsNamed(procedure, sys, newName, named)) return false;
    for (const qint32 id : named) {
        // The project's own row may match too, as when "Sales" becomes "SALES"; that is no
        // conflict.
        if (id == projId) continue;
        ui::MsgBox(InUseText(newName), ui::vbInformation | ui::vbOKOnly);
        return false;
    }
    QString oldName;
    if (!Step(procedure, [&] {
            jet::Recordset rs =
                sys.openSnapshot(QStringLiteral("SELECT PROJNAME FROM PROJECTSETUP WHERE PROJID = ") + QString::number(projId));
            // A missing row leaves oldName empty. The first update in the transaction then changes
            // no row, and the rename stops before RIGHTSINFO or USERINFO is touched.
            if (!rs.noRows()) oldName = rs.field(0).toString();
        }))
        return false;
    // A new group name held by a row other than the project's own group of that kind refuses the rename.
    const std::pair<QString, QString> groups[] = {{ViewGroupName(oldName), ViewGroupName(newName)},
                                                  {AllGroupName(oldName), AllGroupName(newName)}};
    for (const auto& [from, to] : groups) {
        bool taken = false;
        if (!Step(procedure, [&] {
                // When only the letter case changes, the project's own "VIEW Sales" matches the
                // new name as well, and the NOT part leaves it out. A row of that name whose
                // USERADMIN is 0 is not left out and refuses the rename.
                jet::Recordset rs = sys.openSnapshot(QStringLiteral("SELECT USERID FROM USERINFO WHERE USERNAME LIKE ") +
                                                     SqlLikeName(to) + QStringLiteral(" AND NOT (USERNAME LIKE ") +
                                                     SqlLikeName(from) + QStringLiteral(" AND USERADMIN < 0)"));
                taken = !rs.noRows();
            }))
            return false;
        if (taken) {
            ui::MsgBox(QStringLiteral("The name ") + to + QStringLiteral(" is already in use."),
                       ui::vbInformation | ui::vbOKOnly);
            return false;
        }
    }
    // Kept outside the transaction's body so that the code after it can tell the cases apart: 0
    // means the project's row was not changed, above 0 that a later step or the commit failed.
    long changed = 0;
    const bool done = RunWhole(procedure, [&] {
        // The && chain fixes the order: the project's row first, and the tables that refer to it
        // by name only if that row was found. A false result makes RunWhole roll back all of it.
        return Step(procedure,
                    [&] {
                        changed = sys.execute(QStringLiteral("UPDATE PROJECTSETUP SET PROJNAME = ") + SqlText(newName) +
                                                  QStringLiteral(" WHERE PROJID = ") + QString::number(projId),
                                              true);
                    }) &&
            changed > 0 && Step(procedure, [&] {
                   sys.execute(QStringLiteral("UPDATE RIGHTSINFO SET PROJNAME = ") + SqlText(newName) +
                                   QStringLiteral(" WHERE PROJNAME LIKE ") + SqlLikeName(oldName),
                               true);
                   // USERADMIN < 0 limits the update to group rows, so a user who happens to bear
                   // the same name keeps it.
                   for (const auto& [from, to] : groups)
                       sys.execute(QStringLiteral("UPDATE USERINFO SET USERNAME = ") + SqlText(to) +
                                       QStringLiteral(" WHERE USERNAME LIKE ") + SqlLikeName(from) +
                                       QStringLiteral(" AND USERADMIN < 0"),
                                   true);
               });
    });
    if (!done) {
        if (changed == 0)
            ui::MsgBox(QStringLiteral("Unable to update the project name in the database."), ui::vbExclamation | ui::vbOKOnly);
        return false;
    }
    // The settings file is outside the database transaction and cannot be rolled back, so it is
    // changed only after the commit. A move that does not succeed leaves the rename valid.
    MoveSettingsSection(oldName, newName);
    return true;
}

bool SetProjectFlags(qint32 projId, bool appendOnly, bool fullText)
{
    const QString procedure = QStringLiteral("SetProjectFlags");
    jet::Database sys;
    long changed = 0;
    if (!Step(procedure, [&] { sys = jet::Database::open(SystemDbFile()); })) return false;
    if (!Step(procedure, [&] {
            // The values go in as the Jet words True and False. The count of rows is kept because
            // an UPDATE that matches no row is not an error by itself.
            changed = sys.execute(QStringLiteral("UPDATE PROJECTSETUP SET APPENDONLY = %1, FULLTEXT = %2 WHERE PROJID = %3")
                                      .arg(appendOnly ? QStringLiteral("True") : QStringLiteral("False"),
                                           fullText ? QStringLiteral("True") : QStringLiteral("False"), QString::number(projId)),
                                  true);
        }))
        return false;
    if (changed > 0) return true;
    ui::MsgBox(QStringLiteral("Unable to update the Append-Only Status in the database."), ui::vbExclamation | ui::vbOKOnly);
    return false;
}

} // namespace qf::projects
