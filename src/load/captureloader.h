// The capture data-group loader: one DATAGRP.MDB's projects verified or created, their documents
// imported and secured, and the data group registered in DGINFO with the projects it loaded.
#pragma once
#include "load/loadrun.h"
#include <QString>

namespace qf {

// The display format of field n (1 to 25) in a SCANSETUP32 LIMIT text: of the items separated by
// "|" before the first TAB, item (n - 1) x 6 when there are exactly 151, else the empty text.
QString GetLimitFieldFormat(const QString& limit, int n);

// Loads the capture data group whose control file is `ControlFile`, working on copies in the
// program folder. For each project of the group, in its PROJECTSETUP order: the target project
// verified or created, its documents imported (appended or reloaded as the run's AppendOption and
// the project's own setting decide) with their page texts when the group holds FP<p>.MDB, and the
// security levels' load rules applied. A project refused by its verification is passed over in an
// interactive run and ends an unattended one; Cancel ends the load. The projects imported (an
// import ended by an error included) are registered at the end, replacing the group's DGINFO row in
// one transaction. Unattended, AutoRunResult becomes 1 when every project loaded without a
// failure, 3 when Cancel stopped an import, 2 when an import or its document security failed.
void Load_DataGroup(LoadRun& run, const QString& ControlFile);

} // namespace qf
