// Reading and writing one key of an INI-format file (the settings file, COLD group and overlay
// descriptions): names matched regardless of case, values trimmed and upper case, 254 characters read.
#pragma once
#include <QString>
#include <vector>

namespace qf {

// The value of `key` in `section` of `file`, trimmed, cut to 254 characters and upper-cased.
// A missing key (or section, or file) gives `defaultValue` trimmed and upper-cased; a value that
// comes out empty gives `defaultValue` exactly as passed. Never fails and never creates the file.
QString ReadIniFile(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// Sets `key` of `section` to `value`, all three trimmed and upper-cased. The key's line is
// replaced where it stands, or the key is added at the end of its section, or the section at the
// end of the file, which is created when missing. Every other line stays as it was; lines are
// written with CR LF. False when nothing could be written (callers may ignore it).
bool WriteIniFile(const QString& file, const QString& section, const QString& key, const QString& value);

// The keys of every section of that name, in file order, each with its value trimmed (not
// upper-cased, not cut). A missing file or section gives none.
struct IniKey {
    QString key;
    QString value;
};
std::vector<IniKey> ReadIniSection(const QString& file, const QString& section);
// Removes every section of that name with its keys (comments and blank lines inside it too).
// True when the file no longer holds the section (a missing file or section included).
bool RemoveIniSection(const QString& file, const QString& section);

} // namespace qf
