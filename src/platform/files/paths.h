// Paths as the archive's files write them ("D:\DG001\IMG1\00000001.TIF") turned into paths of this
// system: either separator, drive letters mapped to configured folders, names found regardless of case.
#pragma once
#include <QChar>
#include <QString>
#include <optional>

namespace qf {

// The drive registry: which folder stands for a Windows drive letter (the retrieval drive, CD
// drives). Filled from the settings; a letter without a folder stays unmapped.
void SetDriveMount(QChar drive, const QString& folder); // an empty folder removes the mapping
QString DriveMount(QChar drive);                        // ends with "/"; empty when unmapped
void ClearDriveMounts();

// The upper-case drive letter of "D:", "d:\x" or "D:/x"; a null QChar when there is none.
QChar DriveLetter(const QString& path);

// Every "\" becomes "/".
QString ToSlashes(const QString& path);

// Separators converted and a leading drive replaced by its folder ("D:\X" -> "/media/cd/X").
// Empty (nullopt) when the path names a drive that has no folder: the caller reports that.
std::optional<QString> MapDrive(const QString& path);

// MapDrive, then each component that does not exist under its exact name is looked up in its
// folder without regard to case. Components that exist under no spelling are kept as given, so
// the result also names a file still to be created. A final separator is kept.
std::optional<QString> ResolvePath(const QString& path);

} // namespace qf
