// Reading and writing one key of an INI-format file (the settings file, COLD group and overlay
// descriptions): names matched regardless of case, values trimmed and upper case, 254 characters read.
#pragma once
#include <QString>

namespace qf {

// The value of `key` in `section` of `file`, trimmed, cut to 254 characters and upper-cased.
// A missing key (or section, or file) gives `defaultValue` trimmed and upper-cased; a value that
// comes out empty gives `defaultValue` exactly as passed. Never fails and never creates the file.
QString ReadIniFile(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// The same value kept in the letter case the file has it in (names, addresses and server names
// of section MAIL); a missing key or an empty value gives `defaultValue` as passed.
QString ReadIniFileAsWritten(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// Sets `key` of `section` to `value`, all three trimmed and upper-cased. The key's line is
// replaced where it stands, or the key is added at the end of its section, or the section at the
// end of the file, which is created when missing. Every other line stays as it was; lines are
// written with CR LF. False when nothing could be written (callers may ignore it).
bool WriteIniFile(const QString& file, const QString& section, const QString& key, const QString& value);

} // namespace qf
