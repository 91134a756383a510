// The COLD group loader: a COLDGRP.DAT's projects verified or created, each project's IDX<n>.DAT
// imported and secured, and the group registered in DGINFO as kind 4 with the projects it loaded.
#pragma once
#include "load/loadrun.h"
#include <QString>

namespace qf {

// Loads the COLD group whose description is `ControlFile` (a path ending in COLDGRP.DAT), working on
// copies in the program folder: for n = 1 to LASTPROJID, project n's target verified or created,
// its IDX<n>.DAT imported and its documents secured. A missing IDX<n>.DAT ends the load; a refused
// project is passed over in an interactive run and ends an unattended one; Cancel ends the load.
// The projects imported are registered, LOADDATE without a time. Unattended, AutoRunResult becomes
// 1 when every project loaded to its end, 3 when Cancel stopped it, 2 otherwise.
void Load_ColdGrp(LoadRun& run, const QString& ControlFile);

} // namespace qf
