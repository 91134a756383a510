// The workstation's settings file ZRB.INI in the program folder: reading and writing one key.
// Names and values come back and are stored upper case; see ReadIniFile for the exact rules.
#pragma once
#include <QString>

namespace qf {

// One key of ZRB.INI: a missing key gives the default trimmed and upper-cased, an empty value
// the default exactly as passed. Never fails.
QString ReadIni(const QString& section, const QString& key, const QString& defaultValue);

// One key of ZRB.INI in its own letter case (a folder of this system); empty when missing.
QString ReadIniAsWritten(const QString& section, const QString& key);

// Stores the value trimmed and upper-cased; a failed write is lost without a word.
void WriteIni(const QString& section, const QString& key, const QString& value);

} // namespace qf
