// Repair of the central folder's database files: the list the repair dialog offers, and RepairDB,
// which repairs a copy in the program folder and puts it in the shared file's place.
#pragma once
#include <QString>
#include <QStringList>

namespace qf::db {

// The bare names of the files of `folder` that match "*.MDB" (in any letter case; hidden files
// are not listed), sorted. A folder that cannot be read gives what was listed so far.
QStringList RepairableDatabases(const QString& folder);

// Repairs `fileName` of the central folder `folder` through the working file REPAIR.MDB of the program folder.
// The shared file is held exclusively from before the copy until after the replacement, so no
// workstation's change made meanwhile can be lost. Success is silent; a failure is told in a
// message box ("could not be copied" or "could not be repaired"). True when the file was repaired
// and replaced; the dialog goes on with the next file either way.
bool RepairDB(const QString& folder, const QString& fileName);

} // namespace qf::db
