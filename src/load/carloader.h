// The C.A.R. film import: each line of a film index file becomes a film reference (an index row
// naming its roll and frame, no pages) of a project the user picked; one DGINFO row stands for all.
#pragma once
#include "load/loadrun.h"
#include <QString>

namespace qf {

// Adds the film references of the C.A.R. file `Path` to project `ProjectId` (its own field types),
// applies the project's load rules to every film reference of it and adds the DGINFO row "CAR FILE"
// when there is none. Returns how it ended, as an AutoRunResultCode, for a caller without a window
// (3 when Cancel stopped the import, 2 when a line or an error ended it early); the dialog ignores it.
qint16 Load_CarFile(LoadRun& run, const QString& Path, qint32 ProjectId);

} // namespace qf
