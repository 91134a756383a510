// The path layer: separator conversion, the drive-letter registry and lookup of each path
// component without regard to case, for names that come from case-insensitive file systems.
#include "platform/files/paths.h"
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace qf {
namespace {

QHash<QChar, QString>& Mounts()
{
    static QHash<QChar, QString> mounts;
    return mounts;
}

QString Join(const QString& folder, const QString& name)
{
    if (folder.isEmpty()) return name;
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The entry of `folder` whose name equals `name` without regard to case; empty when none.
// Entries are taken in name order, so two spellings in one folder always give the same one.
QString FindEntry(const QString& folder, const QString& name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return {};
}

} // namespace

void SetDriveMount(QChar drive, const QString& folder)
{
    const QChar letter = drive.toUpper();
    if (folder.isEmpty()) {
        Mounts().remove(letter);
        return;
    }
    QString mount = QDir::fromNativeSeparators(folder);
    if (!mount.endsWith('/')) mount += '/';
    Mounts().insert(letter, mount);
}

QString DriveMount(QChar drive) { return Mounts().value(drive.toUpper()); }

void ClearDriveMounts() { Mounts().clear(); }

QChar DriveLetter(const QString& path)
{
    if (path.size() < 2 || path[1] != ':') return {};
    const char16_t c = path[0].unicode();
    const bool asciiLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return asciiLetter ? path[0].toUpper() : QChar();
}

QString ToSlashes(const QString& path)
{
    QString converted = path;
    converted.replace('\\', '/');
    return converted;
}

std::optional<QString> MapDrive(const QString& path)
{
    const QString slashed = ToSlashes(path);
    const QChar drive = DriveLetter(slashed);
    if (drive.isNull()) return slashed;
    const QString mount = DriveMount(drive);
    if (mount.isEmpty()) return std::nullopt;
    QString rest = slashed.mid(2);
    while (rest.startsWith('/')) rest.remove(0, 1);
    return mount + rest;
}

std::optional<QString> ResolvePath(const QString& path)
{
    std::optional<QString> mapped = MapDrive(path);
    if (!mapped || mapped->isEmpty() || QFileInfo::exists(*mapped)) return mapped;

    const bool absolute = mapped->startsWith('/');
    const bool trailing = mapped->endsWith('/');
    const QStringList parts = mapped->split('/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    bool lost = false; // once a component exists under no spelling, the rest is kept as given
    for (const QString& part : parts) {
        QString next = Join(current, part);
        if (!lost && part != "." && part != ".." && !QFileInfo::exists(next)) {
            const QString entry = FindEntry(current, part);
            if (entry.isEmpty())
                lost = true;
            else
                next = Join(current, entry);
        }
        current = next;
    }
    if (trailing && !current.endsWith('/')) current += '/';
    return current;
}

} // namespace qf
