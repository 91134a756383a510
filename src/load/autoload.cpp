// fAutoRun_CheckPaths and the auto-load list: the control file and name of a watched folder, the
// stamps that decide whether it is due, the rows of AUTOLOADDB and their texts in the list.
#include "load/autoload.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/project.h"
#include "core/sqltext.h"
#include "load/loadfiles.h"
#include "load/loadrun.h"
#include "load/textformats.h"
#include "platform/files/fileio.h"
#include "platform/files/programfolder.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include <QFileInfo>

namespace qf {
namespace {

// The order is the priority: FindAutoLoadControlFile returns the first name present, and
// fAutoRun_ReadDGName picks its way of reading by the same names.
const char* const kControlFiles[] = {"DATAGRP.MDB", "COLDGRP.DAT", "DATAGRP.EXT"};

QDateTime FromSerial(double serial)
{
    const jet::DateParts p = jet::partsFromSerial(serial);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

// Drops the milliseconds, because the times from the database are built from whole seconds. A file
// stamped 10:15:30.700 would otherwise count as later than a load recorded at 10:15:30. An invalid
// time is passed through unchanged.
QDateTime ToSecond(const QDateTime& t)
{
    return t.isValid() ? QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second())) : t;
}

// The inverse of FromSerial, for writing LASTLOAD; it too carries whole seconds only.
jet::Value Serial(const QDateTime& t)
{
    return jet::Value::date(jet::serialFromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                                 t.time().minute(), t.time().second()));
}

void LogFailure(const char* procedure, const QfError& e) { LogError(QLatin1String(procedure), e.number(), e.description()); }

} // namespace

QString FindAutoLoadControlFile(const QString& folder)
{
    const QString base = AddTrailingBackslash(folder);
    // The sub-folder's path takes the same separator the folder itself ends in.
    const QChar separator = base.endsWith(u'\\') ? u'\\' : u'/';
    // All three names are tried in the folder before the sub-folder is looked at, so a DATAGRP.EXT
    // in the folder wins over a DATAGRP.MDB in the sub-folder. A place that raises an error counts
    // as not holding the file, and the search goes on.
    for (const QString& place : {base, base + QStringLiteral("DATAGRP") + separator}) {
        for (const char* name : kControlFiles) {
            const QString file = place + QLatin1String(name);
            try {
                if (ListedFile(file)) return file;
            } catch (const QfError&) {}
        }
    }
    return QString();
}

QString fAutoRun_ReadDGName(const QString& ControlFile)
{
    // The upper-case form serves the name tests and the log text; the file itself is opened under
    // the spelling given.
    const QString path = ControlFile.toUpper();
    QString name;
    try {
        if (path.endsWith(QLatin1String("DATAGRP.MDB"))) {
            const QString copy = WorkingFile(QStringLiteral("DATAGRP.MDB"));
            // A copy left by an earlier run is removed before the new one is made.
            RemoveFileIfPresent(copy);
            CopyFileTo(ControlFile, copy);
            {
                // The inner block ends the recordset and then the database before the copy is
                // deleted, since Windows refuses to delete a file that is still open without
                // delete sharing.
                jet::Database db = jet::Database::open(copy, jet::OpenMode::ReadOnly);
                jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT DGNAME FROM DATAGROUPINFO"));
                if (!rs.noRows()) name = rs.field(0).toString();
            }
            RemoveFileIfPresent(copy);
            RemoveFileIfPresent(jet::LockFilePath(copy));
            if (name.isEmpty())
                LogError(QStringLiteral("fAutoRun_ReadDGName"), kUnattendedCheckFailed,
                         QStringLiteral("Unable to locate a data group name for ") + path);
        } else if (path.endsWith(QLatin1String("COLDGRP.DAT"))) {
            name = ColdGroupName(ControlFile);
        } else {
            // An external group is registered under its DG= line's name.
            const QStringList lines = ReadCrLines(ControlFile);
            // A file with fewer than two lines passes empty strings here, as value() does not fail
            // on a missing index.
            name = ReadExternalHeader(lines.value(0), lines.value(1), ControlFile).groupName;
        }
    } catch (const QfError& e) {
        LogFailure("fAutoRun_ReadDGName", e);
    }
    // After an error this is whatever had been read by then: if only deleting the copy failed, the
    // name is still returned.
    return name;
}

QDateTime fAutoRun_GetLastLoadDate(const QString& DataGroupName)
{
    // Stands for no known load. It lies before any ordinary file stamp, so the first test in
    // AutoLoadDue passes for a group without a name or a load date.
    const QDateTime never(QDate(1001, 1, 1), QTime(0, 0));
    if (DataGroupName.isEmpty()) return never;
    const DataGroupInfoValue info =
        GetDataGroupInfo(QStringLiteral("fAutoRun_GetLastLoadDate"), DataGroupName, QStringLiteral("LOADDATE"));
    if (!info.value || info.value->isNull()) return never;
    return FromSerial(info.value->toDouble());
}

QDateTime FileStamp(const QString& path) { return ToSecond(QFileInfo(HostPathOf(path)).lastModified()); }

// Example: a COLD group's load date reads 5 March 00:00, its control file changed at 09:00 and the
// last run succeeded at 09:30. The file is later than the load date but not later than the run, so
// it is not due; had that run failed, it would be. Both comparisons are strict, so equal seconds
// are not due.
bool AutoLoadDue(const QDateTime& fileStamp, const QDateTime& lastLoad, qint16 lastResult, const QDateTime& lastRun)
{
    const QDateTime file = ToSecond(fileStamp);
    if (!(file > ToSecond(lastLoad))) return false;
    return lastResult != autoRunSuccess || file > ToSecond(lastRun);
}

void fAutoRun_CheckPaths(AutoRunView& view, const std::function<qint16(const QString&)>& runAutoLoad)
{
    try {
        jet::Database db = jet::Database::open(AutoLoadDbFile());
        jet::Recordset rows = db.openDynaset(QStringLiteral("SELECT * FROM AUTOLOADDB"));
        for (; !rows.eof(); rows.moveNext()) {
            view.SetStatus(QStringLiteral("Searching for Auto-Load Paths"));
            const QString control = FindAutoLoadControlFile(TrimSpaces(rows.field(QStringLiteral("PATH")).toString()));
            // The row keeps its old LASTLOAD and LASTRESULT, so a folder that is away for a while
            // is simply looked at again on the next pass.
            if (control.isEmpty()) continue;
            view.SetAutoPath(control);
            view.SetStatus(QStringLiteral("Retrieving Data Group Name"));
            const QString name = fAutoRun_ReadDGName(control);
            view.SetStatus(QStringLiteral("Comparing Run Dates"));
            const QDateTime lastRun = FromSerial(rows.field(QStringLiteral("LASTLOAD")).toDouble());
            const qint16 lastResult = qint16(rows.field(QStringLiteral("LASTRESULT")).toInteger());
            if (!AutoLoadDue(FileStamp(control), fAutoRun_GetLastLoadDate(name), lastResult, lastRun)) continue;
            const qint16 code = runAutoLoad(control);
            // The row is put into edit only after the load has returned, so an error thrown by the
            // load leaves it as it was. That error also leaves the loop, and the remaining rows
            // wait for the next pass.
            rows.edit();
            rows.setField(QStringLiteral("LASTLOAD"), Serial(QDateTime::currentDateTime()));
            rows.setField(QStringLiteral("LASTRESULT"), jet::Value::integer(code));
            rows.update();
            // Checked after the update, so the cancelled row keeps its code.
            if (code == autoRunCancelled) break;
        }
    } catch (const QfError& e) {
        LogFailure("fAutoRun_CheckPaths", e);
    }
}

QString AutoLoadDbFile() { return ProgramFile(QStringLiteral("AUTOLOAD.MDB")); }

QString AutoLoadRowText(qint32 loadId, const QString& path, const QDateTime& lastLoad, qint16 lastResult)
{
    static const char* const kResults[] = {"N/A", "Success", "Fail", "Cancelled"};
    // Only the date is compared, matching the marker AddAutoLoadPath stores for a folder that has
    // not run yet.
    const QString run = lastLoad.date() == QDate(9999, 12, 31) ? QStringLiteral("Never")
                                                               : lastLoad.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    // The range test guards the array, because the code comes straight from the table.
    const QString result = lastResult >= 0 && lastResult < 4 ? QLatin1String(kResults[lastResult]) : QString();
    return QStringList{QString::number(loadId), path, run, result}.join(QLatin1Char('\t'));
}

QStringList ReadAutoLoadRows()
{
    QStringList rows;
    RunStep(QStringLiteral("FillAutoLoadGrid"), [&] {
        // Starting empty keeps a repeated run of this step from listing rows twice. If the step
        // fails midway, the rows gathered so far are returned.
        rows.clear();
        jet::Database db = jet::Database::open(AutoLoadDbFile(), jet::OpenMode::ReadOnly);
        for (jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM AUTOLOADDB")); !rs.eof(); rs.moveNext())
            rows << AutoLoadRowText(qint32(rs.field(QStringLiteral("LOADID")).toInteger()),
                                    rs.field(QStringLiteral("PATH")).toString(),
                                    FromSerial(rs.field(QStringLiteral("LASTLOAD")).toDouble()),
                                    qint16(rs.field(QStringLiteral("LASTRESULT")).toInteger()));
    });
    return rows;
}

QString WatchedFolderOf(const QString& chosenFolder)
{
    // Eight characters are the seven letters of either name plus the separator: "C:\DATA\DATAGRP\"
    // gives "C:\DATA\". Without the closing separator the folder comes back unchanged.
    const QString tail = chosenFolder.right(8).toUpper();
    for (const char* sub : {"DATAGRP", "ORBISET"})
        for (const char* separator : {"\\", "/"})
            if (tail == QLatin1String(sub) + QLatin1String(separator)) return chosenFolder.left(chosenFolder.size() - 8);
    return chosenFolder;
}

void AddAutoLoadPath(const QString& Folder)
{
    // Done before the comparison and the storing, so a folder chosen with or without its closing
    // separator is the same path.
    const QString folder = AddTrailingBackslash(Folder);
    RunStep(QStringLiteral("AddAutoLoadPath"), [&] {
        jet::Database db = jet::Database::open(AutoLoadDbFile());
        const jet::Value highest = db.openSnapshot(QStringLiteral("SELECT MAX(LOADID) FROM AUTOLOADDB")).field(0);
        // MAX over an empty table is Null, which gives the first row number 1; with a highest
        // number of 7 the new row gets 8. The number of a deleted last row is therefore used
        // again.
        const qint32 loadId = highest.isNull() ? 1 : qint32(highest.toInteger()) + 1;
        if (!db.openSnapshot(QStringLiteral("SELECT LOADID FROM AUTOLOADDB WHERE PATH LIKE ") + SqlLikeName(folder)).noRows()) {
            ui::MsgBox(QStringLiteral("The path ") + folder + QStringLiteral(" is already configured for Auto-Load."),
                       ui::vbInformation);
            return;
        }
        jet::Recordset rows = db.openAppendOnly(QStringLiteral("SELECT * FROM AUTOLOADDB"));
        rows.addNew();
        rows.setField(QStringLiteral("LOADID"), jet::Value::integer(loadId));
        rows.setField(QStringLiteral("PATH"), jet::Value::text(folder));
        // This date is only a marker, shown as "Never" in the list. The result 0 beside it reads
        // "N/A" rather than "Success", so AutoLoadDue does not compare the file with this far
        // date.
        rows.setField(QStringLiteral("LASTLOAD"), Serial(QDateTime(QDate(9999, 12, 31), QTime(0, 0))));
        rows.setField(QStringLiteral("LASTRESULT"), jet::Value::integer(0));
        rows.update();
    });
}

void RemoveAutoLoadPath(qint32 LoadId)
{
    RunStep(QStringLiteral("RemoveAutoLoadPath"), [&] {
        jet::Database db = jet::Database::open(AutoLoadDbFile());
        // The count of deleted rows tells whether the number existed, without a query beforehand.
        if (db.execute(QStringLiteral("DELETE FROM AUTOLOADDB WHERE LOADID = ") + QString::number(LoadId)) == 0)
            ui::MsgBox(QStringLiteral("Unable to delete LoadID ") + QString::number(LoadId) + QLatin1Char('.'),
                       ui::vbExclamation);
    });
}

} // namespace qf
