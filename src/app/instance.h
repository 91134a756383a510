// The single-instance rule: one running program per user and program folder, recognised by a
// lock that the running program holds on a file, and the message a second start shows.
#pragma once
#include <QString>

namespace qf {

// Takes the lock of this program folder and keeps it until the process ends: false when another
// running program holds it. The lock file is QUILLFILE.LCK in the program folder, or, where that
// folder cannot hold it, a file named after the folder in the user's runtime folder. When no lock
// file can be made at all the program is let run (true). Calling it again in the same process is true.
bool AcquireInstanceLock();

// Gives the lock up (for tests; the program keeps it to the end).
void ReleaseInstanceLock();

// What a second start shows before it ends: the product name, then " is already running on this computer."
QString AlreadyRunningMessage(const QString& productName);

} // namespace qf
