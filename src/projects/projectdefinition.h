// What the project definition dialog shows of a saved project: its name, flags and field slots
// read from its PROJECTSETUP row, and the project number its tag carries.
#pragma once
#include "projects/fieldslots.h"
#include <QString>

namespace qf::projects {

struct ProjectDefinitionValues {
    QString name;
    bool appendOnly = false;
    bool fullText = false;
    FieldSlots fields{};
};

// The row of `projId` into `values` (which start empty): a Null flag is off, slots whose IDTYPE is
// 0 or Null stay empty, the wildcard mode comes from IDOPTIONS. A missing row shows "Error
// Locating Project ID <n>." (exclamation icon) and gives false. Errors go to ReportError; Abort
// ends with what was read so far.
bool LoadProjectDefinition(qint32 projId, ProjectDefinitionValues& values);

// The project number of the dialog's tag: the whole number it begins with, 0 for a text that is no
// number; a project is saved when it is above 0.
qint32 ProjectNumberOfTag(const QString& tag);

} // namespace qf::projects
