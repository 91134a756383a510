// The parts of the folder picker that are not the window: the list of mount points that stands in
// for the machine's drives, the mount point a folder lies on, and creating a new folder.
#pragma once
#include <QString>
#include <QStringList>

namespace qf {

// The mounted volumes that can be read, the file system root and the user's home folder; each
// ends with "/", without repeats, sorted.
QStringList MountPoints();

// The entry of `mountPoints` that holds `folder`: the longest that is a prefix of it ("/" when
// none is). `folder` may end with "/" or not.
QString MountPointOf(const QString& folder, const QStringList& mountPoints);

enum class NewFolderOutcome {
    NothingTyped, // blank or cancelled: nothing to do, nothing shown
    InvalidName,  // holds "\" or "/"
    Exists,       // a folder or file of the name is there already
    Failed,       // the folder is not there after trying to make it
    Created,
};

struct NewFolder {
    NewFolderOutcome outcome = NewFolderOutcome::NothingTyped;
    QString folder; // Created: the new folder, ending with "/"
};

// Creates the typed name (trimmed, upper case) as a folder inside `parent` (which ends with "/").
NewFolder CreateNewFolder(const QString& parent, const QString& typedName);

// The box shown for an outcome; an empty text for NothingTyped and Created.
struct NewFolderMessage {
    QString text;
    int style = 0;
};
NewFolderMessage MessageFor(NewFolderOutcome outcome);

} // namespace qf
