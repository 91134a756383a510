// Programs told from documents by the types of the shared MIME database (by content and by name),
// a table of program and script extensions, and the "#!" that makes any file a script.
#include "platform/shell/programfile.h"
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <algorithm>

namespace qf::shell {

namespace {

struct KindRule {
    ProgramKind kind;
    const char* name;
};

// MIME types (and everything that inherits them), checked in this order: scripts inherit
// application/x-executable in the shared database, so they are recognised first.
const KindRule kTypes[] = {
    {ProgramKind::DesktopEntry, "application/x-desktop"},
    {ProgramKind::Script, "application/x-shellscript"},
    {ProgramKind::Script, "application/x-csh"},
    {ProgramKind::Script, "text/x-python"},
    {ProgramKind::Script, "text/x-python3"},
    {ProgramKind::Script, "application/x-perl"},
    {ProgramKind::Script, "application/x-ruby"},
    {ProgramKind::Script, "text/x-tcl"},
    {ProgramKind::Script, "application/x-bat"},
    {ProgramKind::Script, "application/x-powershell"},
    {ProgramKind::Script, "application/javascript"},
    {ProgramKind::Executable, "application/x-executable"},
    {ProgramKind::Executable, "application/x-pie-executable"},
    {ProgramKind::Executable, "application/x-sharedlib"},
    {ProgramKind::Executable, "application/x-ms-dos-executable"},
    {ProgramKind::Executable, "application/vnd.microsoft.portable-executable"},
    {ProgramKind::Executable, "application/x-msdownload"},
    {ProgramKind::Executable, "application/x-msi"},
    {ProgramKind::Executable, "application/x-java-archive"},
    {ProgramKind::Executable, "application/x-ms-shortcut"},
    {ProgramKind::Executable, "application/x-appimage"},
};

// Extensions that run something on the desktops the archive's files come from, whether or not
// this machine's database knows them.
const KindRule kExtensions[] = {
    {ProgramKind::DesktopEntry, "desktop"},
    {ProgramKind::Script, "sh"},
    {ProgramKind::Script, "bash"},
    {ProgramKind::Script, "csh"},
    {ProgramKind::Script, "ksh"},
    {ProgramKind::Script, "zsh"},
    {ProgramKind::Script, "py"},
    {ProgramKind::Script, "pl"},
    {ProgramKind::Script, "rb"},
    {ProgramKind::Script, "bat"},
    {ProgramKind::Script, "cmd"},
    {ProgramKind::Script, "vbs"},
    {ProgramKind::Script, "vbe"},
    {ProgramKind::Script, "js"},
    {ProgramKind::Script, "jse"},
    {ProgramKind::Script, "wsf"},
    {ProgramKind::Script, "wsh"},
    {ProgramKind::Script, "ps1"},
    {ProgramKind::Script, "command"},
    {ProgramKind::Executable, "exe"},
    {ProgramKind::Executable, "com"},
    {ProgramKind::Executable, "scr"},
    {ProgramKind::Executable, "pif"},
    {ProgramKind::Executable, "msi"},
    {ProgramKind::Executable, "cpl"},
    {ProgramKind::Executable, "jar"},
    {ProgramKind::Executable, "lnk"},
    {ProgramKind::Executable, "appimage"},
};

ProgramKind KindOfType(const QMimeType& type)
{
    for (const KindRule& r : kTypes)
        if (type.inherits(QLatin1String(r.name))) return r.kind;
    return ProgramKind::None;
}

} // namespace

FileTypes FileTypesOf(const QString& hostPath)
{
    const QFileInfo info(hostPath);
    FileTypes types;
    types.extension = info.suffix().toLower();
    // Every look at the content peeks at the one opening, so the file is read once.
    QFile file(hostPath);
    types.hashBang = file.open(QIODevice::ReadOnly) && file.peek(2) == "#!";
    const QMimeDatabase db;
    types.byContent = db.mimeTypeForData(&file);
    types.byName = db.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    types.type = db.mimeTypeForFileNameAndData(info.filePath(), &file);
    return types;
}

ProgramKind ProgramKindOf(const QString& hostPath) { return ProgramKindOf(FileTypesOf(hostPath)); }

ProgramKind ProgramKindOf(const FileTypes& file)
{
    for (const KindRule& r : kExtensions)
        if (file.extension == QLatin1String(r.name)) return r.kind;
    if (file.hashBang) return ProgramKind::Script;
    // A desktop entry named like a document is found by its content, a script without its
    // "#!" by its name: either view of the file decides.
    const ProgramKind byContent = KindOfType(file.byContent);
    const ProgramKind byName = KindOfType(file.byName);
    for (ProgramKind kind : {ProgramKind::DesktopEntry, ProgramKind::Script, ProgramKind::Executable})
        if (byContent == kind || byName == kind) return kind;
    return ProgramKind::None;
}

} // namespace qf::shell
