// The workstation settings that the whole program reads from memory (result page size, retrieval
// drive, scaling, navigation, idle limits, load and print options, COLD font) and their loading and saving.
#pragma once
#include <QString>
#include <QtGlobal>

namespace qf {

// Each member is bound to one key of ZRB.INI (section in the comment). The initial values are
// the defaults that stay when the file holds nothing usable.
struct SettingsRecord {
    QString gColdFontName = QStringLiteral("Courier New"); // COLD, FONTNAME
    qint32 gColdFontSize = 10;                             // COLD, FONTSIZE (points)
    bool gColdFontBold = false;                            // COLD, FONTBOLD
    bool gColdFontItalic = false;                          // COLD, FONTITALIC
    bool gShowOverlay = false;                             // COLD, SHOWOVERLAY
    qint32 gMaxRec = 5000;                                 // GENERAL, MAXREC (0: no limit)
    QString gRetDrive = QStringLiteral("D:\\");            // GENERAL, RETDRIVE (ends in "\")
    qint16 gDefScaling = 2;                                // GENERAL, DEFSCALING (1 width, 2 height)
    bool gStopFirstLast = false;                           // GENERAL, STOPFIRSTLAST
    qint16 gAutoExit = 0;                                  // LOGIN, AUTOEXIT (idle minutes; 0 off)
    qint16 gAutoLoad = 0;                                  // GENERAL, AUTOLOAD (idle minutes; 0 off)
    bool gHideLoadErrors = false;                          // GENERAL, HIDELOADERRORS
    bool gPrintDirect = false;                             // GENERAL, PRINTDIRECT
};

// Settings (the session's record, core/session.h): every member to its default, then takes each key
// of ZRB.INI that passes its test; then the drive letters, as LoadDriveMounts reads them.
void LoadSettings();
// The drive registry (platform/files/paths.h) filled afresh from section DRIVES of ZRB.INI: one key
// per letter, its value the folder that stands for the drive ("D=/media/cdrom"), taken in its own
// letter case. A letter without a key, or with an empty value, stays unmapped.
void LoadDriveMounts();
// Writes every member back to its key.
void SaveSettings();

} // namespace qf
