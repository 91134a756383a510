// ReadIni and WriteIni: the INI reader and writer applied to ZRB.INI in the program folder.
// The folder is looked up on each call, so the file read is always the current one.
#include "core/ini.h"
#include "platform/files/programfolder.h"
#include "platform/profile/inifile.h"

namespace qf {
namespace {

QString SettingsFilePath() { return ProgramFile(QStringLiteral("ZRB.INI")); }

} // namespace

QString ReadIni(const QString& section, const QString& key, const QString& defaultValue)
{
    return ReadIniFile(SettingsFilePath(), section, key, defaultValue);
}

QString ReadIniAsWritten(const QString& section, const QString& key)
{
    return ReadIniFileAsWritten(SettingsFilePath(), section, key);
}

void WriteIni(const QString& section, const QString& key, const QString& value)
{
    WriteIniFile(SettingsFilePath(), section, key, value);
}

} // namespace qf
