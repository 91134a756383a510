// Which kinds of data group a folder holds: the control files of the four folder-based kinds, looked
// for in the folder itself and else in its ORBISET and DATAGRP sub-folders, summed into a kind.
#pragma once
#include <QString>
#include <QtGlobal>

namespace qf {

// The kind values of the control files (DGINFO.DGTYPE numbers the kinds otherwise: registry.h).
enum DataGroupKindValue : qint16 {
    kindCapture = 1,   // DATAGRP.MDB
    kindOrbiSet = 2,   // CDSTAMP.MDB, never combined with another
    kindCold = 4,      // COLDGRP.DAT
    kindExternal = 10, // DATAGRP.EXT
};

struct ControlFileKind {
    const char* name;
    DataGroupKindValue kind;
};
inline constexpr ControlFileKind kControlFiles[] = {
    {"DATAGRP.MDB", kindCapture},
    {"CDSTAMP.MDB", kindOrbiSet},
    {"COLDGRP.DAT", kindCold},
    {"DATAGRP.EXT", kindExternal},
};

// Looks into `folder` (with or without its separator) and returns the path of one control file,
// or the empty text when there is none, and in `kind` the sum of the kinds found (0 for none):
// 1, 2, 4 or 10 for one control file, 5, 11, 14 or 15 for several. The folder's own control files
// decide when it holds any; only a folder without one is looked into further: its ORBISET
// sub-folder for CDSTAMP.MDB, then its DATAGRP sub-folder (beside ORBISET, not inside it) for the
// others. Raises nothing: a folder that cannot be read holds nothing.
QString DetectDataGroupKind(const QString& folder, qint16& kind);

} // namespace qf
