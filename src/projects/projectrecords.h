// A project's own PROJECTSETUP row as the project dialog writes it: a new project created with its
// three database files, its row and its two default groups; a saved project renamed with the rows
// and the settings that find it by name; its append-only and full-text flags.
#pragma once
#include "projects/fieldslots.h"
#include <QString>
#include <QtGlobal>

namespace qf::projects {

// Creates project `name` (cleaned, not empty) under the next PROJID with the 25 slots of `fields`
// and returns that number, or 0 when it was not created (the user told why). A name that another
// project holds (compared literally, letter case ignored) is refused with "<name> is already in use
// by another project." (no icon). A failing creator gives its "Unable to create ... databases."
// (exclamation icon); the files this creation made are then removed again, and so are they when the
// row cannot be written, so that the next creation gets the number again. A memo field or one not
// to be indexed is stored as not indexed, and its flag in `fields` is cleared. The default groups
// "VIEW <name>" and "ALL <name>" follow with their rights; a group name already taken is skipped.
qint32 CreateProject(const QString& name, bool appendOnly, FieldSlots& fields, bool fullText);

// Renames project `projId` to `newName` (cleaned). Refused, with the information icon, when another
// project holds the name ("<name> is already in use by another project.") or when a row other than
// the project's own default group holds one of the new group names ("The name <group> is already
// in use."). In one transaction the row, the project's RIGHTSINFO rows and its two default groups
// take the new name; then this workstation's settings section of the project moves to it. A missing
// row gives "Unable to update the project name in the database." (exclamation icon).
bool RenameProject(qint32 projId, const QString& newName);

// APPENDONLY and FULLTEXT of the row; a missing row gives "Unable to update the Append-Only Status
// in the database." (exclamation icon) and false.
bool SetProjectFlags(qint32 projId, bool appendOnly, bool fullText);

} // namespace qf::projects
