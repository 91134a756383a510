// Finding, naming and removing the files of a load. Every path goes through the path layer, so
// Windows paths and names in any letter case find the files they name.
#include "load/loadfiles.h"
#include "core/helpers.h"
#include "platform/files/fileio.h"
#include "platform/files/paths.h"
#include "platform/files/programfolder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qf {
namespace {

// The folder part (with its separator) and the name of a path of either separator.
std::pair<QString, QString> SplitPath(const QString& path)
{
    const QString slashed = ToSlashes(path);
    const qsizetype at = slashed.lastIndexOf(u'/');
    if (at < 0) return {QStringLiteral("./"), slashed};
    return {path.left(at + 1), slashed.mid(at + 1)};
}

bool Listed(const QString& path, QDir::Filters kind)
{
    const auto [folder, name] = SplitPath(path);
    if (name.isEmpty()) return false;
    const std::optional<QString> host = ListableHostFolder(folder);
    if (!host) return false;
    // Without QDir::Hidden a listing leaves out the dot-files, as a hidden file is left out.
    const QStringList entries = QDir(*host).entryList(kind | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

std::optional<QString> ListableHostFolder(const QString& folder)
{
    std::optional<QString> host = ResolvePath(folder);
    if (!host || !QFileInfo(*host).isDir()) return std::nullopt;
    return host;
}

QString ControlFileFolder(const QString& controlFile) { return controlFile.left(controlFile.size() - kControlFileNameLength); }

bool ListedFile(const QString& path) { return Listed(path, QDir::Files); }
bool ListedFolder(const QString& path) { return Listed(path, QDir::Dirs); }

QString WorkingFile(const QString& name) { return ProgramFile(name); }

} // namespace qf
