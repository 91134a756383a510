// What the System Settings dialog's Save does with what the user entered: the workstation
// settings in memory, the idle limits for administrators only, and a new central database location.
#pragma once
#include <QChar>
#include <QString>

namespace qf {

// The dialog's controls as texts and ticks, exactly as the user left them.
struct SystemSettingsEntry {
    QChar retrievalDrive;       // the drive letter chosen; a null QChar keeps gRetDrive as it is
    QString centralFolder;      // the central folder shown in the dialog
    QString autoExit, autoLoad; // idle minutes, as typed
    QString maxRec;             // the page limit, as typed
    bool scaleToWidth = false;  // "Scale to Width" chosen, else "Scale to Height"
    bool stopFirstLast = false;
    bool ignoreLoadErrors = false;
    bool printDirect = false;
};

// Applies the entry to Settings. The idle limits change only for an administrator (an out-of-range
// number gives 0); a page limit out of range gives 5000. A central folder that differs from
// gCentralDbPath (ignoring letter case) is written to GENERAL/QFCENTRALDBLOC; gCentralDbPath keeps
// its value until the next start. Returns true when the location was written.
bool SaveSystemSettings(const SystemSettingsEntry& entry, bool administrator);

// The box shown after a new location was written.
QString LocationChangedMessage();

} // namespace qf
