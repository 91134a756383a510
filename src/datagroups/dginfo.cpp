// The information of one registered data group and its relocation: DGINFO read and DGPATH
// rewritten in ZRBSYS.MDB, the new folder's control database read to prove it holds the group.
#include "datagroups/dginfo.h"
#include "core/errors.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "load/registry.h"
#include "platform/files/paths.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include <QFileInfo>

namespace qf {

using namespace qf::ui;

namespace {

// The DGINFO row of the group, the name compared literally.
QString DataGroupRowWhere(const QString& name) { return QStringLiteral(" FROM DGINFO WHERE DGNAME LIKE ") + SqlLikeName(name); }

// The control file `fileName` in `folder` under whatever spelling the folder holds it; empty when
// it is not there or the folder cannot be read.
QString FindControlFile(const QString& folder, const QString& fileName)
{
    // The two parts are joined without a separator, so the folder must already end in a backslash.
    // The isFile test turns away a directory that bears the control file's name.
    const std::optional<QString> path = ResolvePath(folder + fileName);
    if (!path || !QFileInfo(*path).isFile()) return QString();
    return *path;
}

} // namespace

// Reads the row field by field, then turns the ids of ASSOCPROJS into names through
// GetProjectName. Each read is its own step, so ignoring one error leaves that detail at its
// default and still reads the others.
bool ReadDataGroupDetails(const QString& name, DataGroupDetails& details)
{
    const QString procedure = QStringLiteral("FillDataGroupInfo");
    // Cleared first, so a failed read cannot leave the details of a group shown earlier.
    details = {};
    jet::Database db;
    jet::Recordset rs;
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; };
    if (!step([&] { db = jet::Database::open(SystemDbFile()); })) return false;
    if (!step([&] { rs = db.openSnapshot(QStringLiteral("SELECT *") + DataGroupRowWhere(name)); })) return false;
    // Starts as true so that an ignored error counts as a missing row. An ignored failure to open
    // leaves the record set closed, which the test below treats the same way.
    bool missing = true;
    if (!step([&] { missing = !rs.isOpen() || rs.noRows(); })) return false;
    if (missing) {
        MsgBox(QStringLiteral("Unable to locate data group information for data group ") + name + QLatin1Char('.'),
               vbExclamation);
        return false;
    }
    QString assocProjs;
    if (!step([&] { details.location = rs.field(QStringLiteral("DGPATH")).toString().trimmed(); })) return false;
    if (!step([&] { details.type = static_cast<qint16>(rs.field(QStringLiteral("DGTYPE")).toInteger()); })) return false;
    if (!step([&] { assocProjs = rs.field(QStringLiteral("ASSOCPROJS")).toString(); })) return false;
    rs.close();
    std::vector<qint32> ids;
    if (!step([&] { ids = CommaIdList(assocProjs); })) return false;
    // An id without a PROJECTSETUP row gives an empty name and is dropped: for ids 3 and 7 with 7
    // deleted, only the name of 3 is listed.
    for (const qint32 id : ids) {
        const QString projectName = GetProjectName(id);
        if (!projectName.isEmpty()) details.projectNames << projectName;
    }
    return true;
}

QString DataGroupKindText(qint16 dgType)
{
    switch (dgType) {
    case dgtypeCapture: return QStringLiteral("Quillfile");
    case dgtypeOrbiSet: return QStringLiteral("Orbi-Set/Lodestor");
    default: return QStringLiteral("Unknown");
    }
}

// Opens the system database anew for each call, so it needs nothing from its caller. Every early
// return gives the empty name.
QString GetProjectName(qint32 projectId)
{
    const QString procedure = QStringLiteral("GetProjectName");
    QString projectName;
    jet::Database db;
    jet::Recordset rs;
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; };
    if (!step([&] { db = jet::Database::open(SystemDbFile()); })) return projectName;
    if (!step([&] {
            rs =
                db.openSnapshot(QStringLiteral("SELECT PROJNAME FROM PROJECTSETUP WHERE PROJID = ") + QString::number(projectId));
        }))
        return projectName;
    // The step's result is not needed, since Abort and success both return whatever name was read.
    step([&] {
        if (rs.isOpen() && !rs.noRows()) projectName = rs.field(0).toString();
    });
    return projectName;
}

// Compares only the texts: "C:\DG\" and "c:\dg\" are equal, but "C:\DG" and "C:\DG\" differ, so
// the caller adds the closing backslash first.
bool LocationChanged(const QString& typed, const QString& loaded) { return typed.compare(loaded, Qt::CaseInsensitive) != 0; }

// Proves the folder before touching the system database: find the control file, compare the name
// it holds, and only then rewrite DGPATH.
bool RelocateDataGroup(const QString& name, const QString& newFolder)
{
    // CDSTAMP.MDB is tried first, so it wins when a folder holds both files. The file found also
    // decides which query reads the name below.
    QString control = FindControlFile(newFolder, QStringLiteral("CDSTAMP.MDB"));
    const bool isQueue = !control.isEmpty();
    if (!isQueue) control = FindControlFile(newFolder, QStringLiteral("DATAGRP.MDB"));
    if (control.isEmpty()) {
        MsgBox(QStringLiteral("Unable to locate data group ") + name + QStringLiteral(" at location ") + newFolder +
                   QLatin1Char('.'),
               vbInformation);
        return false;
    }
    // RunStep is not used here, so database errors go to the catch below and not to ReportError.
    try {
        {
            // The inner block ends the exclusive hold on the control database before the system
            // database is opened.
            jet::Database db = jet::Database::open(control, jet::OpenMode::ExclusiveReadOnly);
            jet::Recordset rs = db.openSnapshot(isQueue ? QStringLiteral("SELECT CDID FROM CDSTAMP")
                                                        : QStringLiteral("SELECT DGNAME FROM DATAGROUPINFO"));
            if (rs.noRows()) {
                MsgBox(QStringLiteral("This data group is corrupt."), vbInformation);
                return false;
            }
            // Letter case counts here, unlike in the DGINFO lookup; a queue's CDID is held against
            // the group name in the same way. Only the first row is looked at.
            if (rs.field(0).toString() != name) {
                MsgBox(QStringLiteral("The designated location contains a data group other than ") + name + QLatin1Char('.'),
                       vbInformation);
                return false;
            }
        }
        jet::Database central = jet::Database::open(SystemDbFile());
        // A dynaset, where the reading functions use snapshots, because this row is edited.
        jet::Recordset row = central.openDynaset(QStringLiteral("SELECT DGPATH") + DataGroupRowWhere(name));
        if (row.noRows()) {
            MsgBox(QStringLiteral("Unable to locate the record in the system database to alter."), vbInformation);
            return false;
        }
        // The order edit, setField, update is required: the new path is stored only by update, so
        // an error before it leaves DGPATH as it was.
        row.edit();
        row.setField(QStringLiteral("DGPATH"), jet::Value::text(newFolder));
        row.update();
        return true;
    } catch (const QfError&) {
        // The relocation is refused without a message: the folder stays unregistered.
        return false;
    }
}

} // namespace qf
