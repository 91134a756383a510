// The unattended auto-load pass over the workstation's watched folders and the list it keeps in
// AUTOLOAD.MDB: which control file a folder holds, when its data group is due, the list's rows.
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace qf {

// The control file of a watched folder: the first present of DATAGRP.MDB, COLDGRP.DAT and
// DATAGRP.EXT in the folder, then in its DATAGRP sub-folder; "" when none (or the folder is away).
QString FindAutoLoadControlFile(const QString& folder);

// The name the data group of `ControlFile` is registered under: DGNAME of the first DATAGROUPINFO
// row (read from a copy), of COLDGRP.DAT's section COLDGRP, or of DATAGRP.EXT's DG= line when it is a
// valid name. "" when there is none; problems are logged.
QString fAutoRun_ReadDGName(const QString& ControlFile);

// LOADDATE of the data group's DGINFO row (a date without a time reads as midnight), 1/1/1001 when
// it has none. The name is compared literally, letter case ignored.
QDateTime fAutoRun_GetLastLoadDate(const QString& DataGroupName);

// A file's modification time, to the second.
QDateTime FileStamp(const QString& path);

// A watched folder is due when its control file was changed after the data group's last load, and,
// when the folder's last unattended load succeeded, also after that run (a COLD group's load date
// carries no time, so the same day's change would otherwise be due on every pass). All to the second.
bool AutoLoadDue(const QDateTime& fileStamp, const QDateTime& lastLoad, qint16 lastResult, const QDateTime& lastRun);

// What the pass shows: frmAutoRun's two labels.
class AutoRunView {
public:
    virtual ~AutoRunView() = default;
    virtual void SetStatus(const QString& text) = 0;   // lblStatus
    virtual void SetAutoPath(const QString& text) = 0; // lblAutoPath
};

// The pass: for each row of AUTOLOADDB, the folder's control file, its name and stamps; a due folder
// is loaded by `runAutoLoad` (given the control file, returning the AutoRunResultCode), and its row
// gets LASTLOAD now and LASTRESULT that code. A code of 3 ends the pass. Nothing is asked: every
// problem goes to the error log.
void fAutoRun_CheckPaths(AutoRunView& view, const std::function<qint16(const QString&)>& runAutoLoad);

// The path of AUTOLOAD.MDB in the program folder.
QString AutoLoadDbFile();

// One grid row of the list: LOADID, PATH, the last run ("Never" for 12/31/9999, else
// "mm/dd/yyyy hh:nn:ss") and the result's text ("N/A", "Success", "Fail", "Cancelled", else ""),
// joined by TABs.
QString AutoLoadRowText(qint32 loadId, const QString& path, const QDateTime& lastLoad, qint16 lastResult);
// Every row of AUTOLOADDB as its grid row, in table order. Errors go to ReportError.
QStringList ReadAutoLoadRows();

// The folder to watch for a folder chosen in the dialog: a DATAGRP\ or ORBISET\ sub-folder is cut
// off, so that the folder above it is watched.
QString WatchedFolderOf(const QString& chosenFolder);

// Adds `Folder` (trimmed, ending in a backslash) under the next LOADID, never run, unless a row
// holds the same path (letter case ignored), which is told instead. Errors go to ReportError.
void AddAutoLoadPath(const QString& Folder);
// Deletes the row of `LoadId`; a row that is not there is told. Errors go to ReportError.
void RemoveAutoLoadPath(qint32 LoadId);

} // namespace qf
