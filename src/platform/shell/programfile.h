// Telling programs from documents before a file is handed to the desktop: executables, scripts
// and desktop entries are never opened from the archive, whatever their name claims.
#pragma once
#include <QString>

namespace qf::shell {

enum class ProgramKind {
    None,         // a document
    Executable,   // a native or Windows program, a shared library, a Java archive, a shortcut
    Script,       // a file that starts with "#!", or a shell, Python, Perl, batch ... script
    DesktopEntry, // a .desktop file, which starts the program it names
};

// The kind of the file at the host path, judged by its content and by its name (either one
// suffices). The execute permission alone does not make a program: documents on discs and
// memory sticks often carry it, and the desktop opens them by their type, not by running them.
ProgramKind ProgramKindOf(const QString& hostPath);

} // namespace qf::shell
