// Telling programs from documents before a file is handed to the desktop: executables, scripts
// and desktop entries are never opened from the archive, whatever their name claims.
#pragma once
#include <QMimeType>
#include <QString>

namespace qf::shell {

enum class ProgramKind {
    None,         // a document
    Executable,   // a native or Windows program, a shared library, a Java archive, a shortcut
    Script,       // a file that starts with "#!", or a shell, Python, Perl, batch ... script
    DesktopEntry, // a .desktop file, which starts the program it names
};

// What the shared MIME database makes of a file, worked out once from one opening of it.
struct FileTypes {
    QString extension;     // the last suffix of the name, in lower case
    bool hashBang = false; // the content starts with "#!"
    QMimeType byContent;   // the type by the content alone
    QMimeType byName;      // the type by the name alone
    QMimeType type;        // the type the desktop gives the file: by its name, the content deciding where the name does not
};
FileTypes FileTypesOf(const QString& hostPath);

// The kind of the file at the host path, judged by its content and by its name (either one
// suffices). The execute permission alone does not make a program: documents on discs and
// memory sticks often carry it, and the desktop opens them by their type, not by running them.
ProgramKind ProgramKindOf(const QString& hostPath);
// The same from the file's types.
ProgramKind ProgramKindOf(const FileTypes& file);

} // namespace qf::shell
