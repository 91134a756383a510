// The external group loader: a DATAGRP.EXT's group and project names read from its first two lines,
// the existing project verified, the document lines imported and secured, the group registered.
#pragma once
#include "load/loadrun.h"
#include <QString>

namespace qf {

// Loads the external group whose description is `ControlFile` (a path ending in DATAGRP.EXT), working
// on a copy in the program folder. A refused header line ends the load at once; a project that does
// not exist is refused and nothing is registered, nor after Cancel. The group is registered as kind 5
// under its DG= name, LOADDATE with its time and LASTIDNUM counting the document lines read.
// Unattended, AutoRunResult becomes 1 when the project loaded to its end, 3 when Cancel stopped it,
// 2 otherwise (a malformed line among them).
void Load_ExternalDG(LoadRun& run, const QString& ControlFile);

} // namespace qf
