// Opening a file with the application the desktop associates with its type: the association
// looked up with xdg-mime, the file handed to xdg-open in its own folder; programs refused.
#pragma once
#include <QString>

namespace qf::shell {

enum class OpenOutcome {
    Started,       // the application was started; the program keeps no hold on it
    NotFound,      // no file at the path
    Refused,       // the file is a program, a script or a desktop entry: nothing started
    NoAssociation, // no application is associated with the file's type
    LaunchFailed,  // the desktop's tools could not be run
};

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Started;
    QString message; // what the caller shows (with an information icon); empty once started
};

// Opens the file (an archive path: either separator, any letter case) with its type's default
// application. The type comes from the shared MIME database; a type without an application of
// its own takes that of the types it is a kind of (a CSV file opens in the text editor).
// xdg-mime and xdg-open are found on PATH; xdg-open is started detached in the file's folder.
OpenResult OpenWithAssociatedApplication(const QString& path);

} // namespace qf::shell
