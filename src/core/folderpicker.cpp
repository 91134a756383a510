// Mount points in place of drive letters, and Create Dir of the folder picker: the typed name is
// checked, refused when it names an existing entry, and the folder is made inside the current one.
#include "core/folderpicker.h"
#include "platform/ui/prompts.h"
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace qf {
namespace {

QString WithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

} // namespace

QStringList MountPoints()
{
    QStringList points{QStringLiteral("/"), WithSlash(QDir::homePath())};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) points << WithSlash(volume.rootPath());
    points.removeDuplicates();
    std::sort(points.begin(), points.end());
    return points;
}

QString MountPointOf(const QString& folder, const QStringList& mountPoints)
{
    const QString path = WithSlash(folder);
    QString best = QStringLiteral("/");
    for (const QString& point : mountPoints)
        if (path.startsWith(point) && point.size() > best.size()) best = point;
    return best;
}

NewFolder CreateNewFolder(const QString& parent, const QString& typedName)
{
    const QString name = typedName.trimmed().toUpper();
    if (name.isEmpty()) return {NewFolderOutcome::NothingTyped, {}};
    if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/'))) return {NewFolderOutcome::InvalidName, {}};
    const QString folder = parent + name;
    // "." and ".." name existing folders too, and so are refused here.
    if (QFileInfo::exists(folder)) return {NewFolderOutcome::Exists, {}};
    QDir().mkdir(folder);
    if (!QFileInfo(folder).isDir()) return {NewFolderOutcome::Failed, {}};
    return {NewFolderOutcome::Created, WithSlash(folder)};
}

NewFolderMessage MessageFor(NewFolderOutcome outcome)
{
    switch (outcome) {
    case NewFolderOutcome::InvalidName: return {QStringLiteral("Invalid Directory Name."), ui::vbExclamation};
    case NewFolderOutcome::Exists: return {QStringLiteral("Directory already exists or is invalid."), ui::vbExclamation};
    case NewFolderOutcome::Failed: return {QStringLiteral("Unable to create directory."), ui::vbInformation};
    case NewFolderOutcome::NothingTyped:
    case NewFolderOutcome::Created: break;
    }
    return {};
}

} // namespace qf
