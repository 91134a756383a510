// File helpers over the path layer that fail with the runtime's file error numbers
// (qf::QfError 52, 53, 57, 68, 71, 75, 76), so callers can tell "not found" from "no access".
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qf {

// Every path below is taken in the archive's form (either separator, drive letters, any letter
// case) and resolved through ResolvePath. The errors:
//   52 the path is empty;            53 the file does not exist;
//   57 reading or writing failed;    68 the drive letter has no folder (SetDriveMount);
//   71 the drive's folder is missing (no disc mounted);
//   75 the file cannot be opened as asked, is a folder, or a folder is not empty / already exists;
//   76 the folder that should hold the file does not exist.

// Existence tests never throw: any failure counts as "does not exist".
bool FileExists(const QString& path);
bool FolderExists(const QString& path);

QByteArray ReadFileBytes(const QString& path);
// Creates or replaces the file; the old content stays intact until the new one is complete.
void WriteFileBytes(const QString& path, const QByteArray& bytes);
// Creates the file when it is missing.
void AppendFileBytes(const QString& path, const QByteArray& bytes);

// Text in code page 1252. Lines may end in CR LF, LF or CR; lines are written with CR LF.
QStringList SplitLines(const QString& text);
QStringList ReadTextLines(const QString& path);
void WriteTextFile(const QString& path, const QString& text);
void AppendTextFile(const QString& path, const QString& text);

// Copies `from` over `to` (replacing it), kCopyBlockBytes at a time and without syncing it to
// the disc: for working copies. A copy that fails is removed.
inline constexpr qsizetype kCopyBlockBytes = qsizetype(1) << 20;
void CopyFileTo(const QString& from, const QString& to);
void DeleteFile(const QString& path);
// Deletes the file when it is there, after making it writable (its attributes cleared).
void RemoveFileIfPresent(const QString& path);
void MakeFolder(const QString& path);   // the parent must exist
void RemoveFolder(const QString& path); // the folder must be empty
// Gives the file's owner the right to read and write it, as "attributes to normal" does (a
// read-only file can then be deleted).
void MakeFileWritable(const QString& path);
// Removes the folder with everything in it. A link inside it is removed as a link: what it points
// to stays. Stops at the first entry it cannot remove (75), leaving the rest.
void RemoveFolderTree(const QString& path);

// The path ResolvePath finds, or the error of a drive that cannot be reached (52, 68, 71).
QString HostPathOf(const QString& path);

} // namespace qf
