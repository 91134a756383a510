// Reading and writing one key of an INI-format file (the settings file, COLD group and overlay
// descriptions): names matched regardless of case, values trimmed and upper case, 254 characters read.
#pragma once
#include <QString>

namespace qf {

// The value of `key` in `section` of `file`, trimmed, cut to 254 characters and upper-cased.
// A missing key (or section, or file) gives `defaultValue` trimmed and upper-cased; a value that
// comes out empty gives `defaultValue` exactly as passed. Never fails and never creates the file.
QString ReadIniFile(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// The value of `key` as written, trimmed and cut to 254 characters but in its own letter case (a
// folder of this system); empty when the key is missing. Never fails.
QString ReadIniFileAsWritten(const QString& file, const QString& section, const QString& key);

// Sets `key` of `section` to `value`, all three trimmed and upper-cased. The key's line is
// replaced where it stands, or the key is added at the end of its section, or the section at the
// end of the file, which is created when missing. Every other line stays as it was; lines are
// written with CR LF. False when nothing could be written (callers may ignore it).
bool WriteIniFile(const QString& file, const QString& section, const QString& key, const QString& value);

} // namespace qf
