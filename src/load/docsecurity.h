// Document security on load: the load rules of a project's security levels applied to the documents
// a load has just brought into it, each level's id added to the SECURELIST of the documents it takes.
#pragma once
#include "load/loadrun.h"
#include <QString>
#include <QtGlobal>

namespace qf {

// For each DOCSECINFO level of project `ProjectId` whose load rule builds a condition, adds
// "-<LEVELID>-" to the SECURELIST of every document of INDEX1 to INDEX10 whose DATAGROUP begins with
// `DataGroup` (its own characters taken literally) and that meets the condition, unless it holds it
// already; one transaction per table and level. The documents counted show in the run's status.
// A rule that cannot be built is told per level (a message box, or an error-log line in an
// unattended run) and the other levels still apply. An unexpected error goes to ReportError
// (logged when unattended) and Abort ends the call, what was written staying. Leaves
// CurrentProject as it found it. False when a level with a rule was left unapplied, by an error or
// by a rule that cannot be built: the documents it should have secured are not.
bool Load_PerformDocSec(LoadRun& run, qint32 ProjectId, const QString& DataGroup);

} // namespace qf
