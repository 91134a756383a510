// The disc-publishing queue loader: the stamp's first row names the disc and its project's fields,
// the disc's image index (INDEX.MDB of the CDID folder) is imported in full, secured and registered.
#pragma once
#include "load/indeximport.h"
#include <QString>

namespace qf {

// Imports every row of the image index at `WorkPath` (table "IMAGE_INDEX TABLE" when it has one,
// else IMAGE_INDEX) into `ProjectId` as documents of DocType 2, deleting the disc's old rows first.
ImportOutcome Load_OrbiSetIndexes(LoadRun& run, qint32 ProjectId, const QString& WorkPath, db::FieldTypeCodes& FieldTypes,
                                  const QString& DataGroup);

// Loads the disc of the queue whose stamp database is `ControlFile` (a path ending in CDSTAMP.MDB),
// interactively: an append-only run asks first whether to load in full. A CDID that would lead out
// of the queue folder (a path separator, a colon or "..") is refused as a missing folder. The disc
// is registered as kind 2 unless its project was refused or Cancel stopped the import. Returns how
// it ended, as an AutoRunResultCode, for a caller without a window; the load dialog ignores it.
qint16 Load_OrbiSetQueue(LoadRun& run, const QString& ControlFile);

} // namespace qf
