// Loading and saving the workstation settings: one table row per key, in the order the keys are
// read and written, with the test that decides whether the file's value replaces the default.
#include "core/settings.h"
#include "core/ini.h"
#include "core/numbers.h"
#include "core/session.h"
#include "platform/files/paths.h"
#include <functional>
#include <optional>
#include <vector>

namespace qf {

namespace {

struct SettingKey {
    const char* section;
    const char* key;
    const char* readDefault;                  // the default handed to ReadIni
    std::function<void(const QString&)> take; // applies a value that passes the test
    std::function<QString()> store;           // the text written back
};

bool Flag(const QString& value) { return value == QLatin1String("1"); }
QString FlagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The leading number of the text as a whole number of type T, when it fits T.
template <typename T>
std::optional<T> Number(const QString& value)
{
    return RoundTo<T>(LeadingNumber(value));
}

// An idle limit in minutes: taken when above 0 and below 30000.
void TakeIdleMinutes(qint16& target, const QString& value)
{
    const auto n = Number<qint16>(value);
    if (n && *n > 0 && *n < 30000) target = *n;
}

const std::vector<SettingKey>& Keys()
{
    SettingsRecord& s = Settings;
    static const std::vector<SettingKey> keys = {
        {"COLD", "FONTNAME", "",
         [&s](const QString& v) {
             if (!v.isEmpty()) s.gColdFontName = v;
         },
         [&s] { return s.gColdFontName; }},
        {"COLD", "FONTSIZE", "",
         [&s](const QString& v) {
             if (const auto n = Number<qint32>(v); n && *n > 1) s.gColdFontSize = *n;
         },
         [&s] { return QString::number(s.gColdFontSize); }},
        {"COLD", "FONTBOLD", "0", [&s](const QString& v) { s.gColdFontBold = Flag(v); },
         [&s] { return FlagText(s.gColdFontBold); }},
        {"COLD", "FONTITALIC", "0", [&s](const QString& v) { s.gColdFontItalic = Flag(v); },
         [&s] { return FlagText(s.gColdFontItalic); }},
        {"COLD", "SHOWOVERLAY", "0", [&s](const QString& v) { s.gShowOverlay = Flag(v); },
         [&s] { return FlagText(s.gShowOverlay); }},
        {"GENERAL", "MAXREC", "",
         [&s](const QString& v) {
             if (const auto n = Number<qint32>(v); !v.isEmpty() && n && *n >= 0) s.gMaxRec = *n;
         },
         [&s] { return QString::number(s.gMaxRec); }},
        {"GENERAL", "RETDRIVE", "",
         [&s](const QString& v) {
             if (v.size() >= 2) s.gRetDrive = v;
             if (!s.gRetDrive.endsWith('\\')) s.gRetDrive += '\\';
         },
         [&s] { return s.gRetDrive; }},
        {"GENERAL", "DEFSCALING", "2", [&s](const QString& v) { s.gDefScaling = Number<qint16>(v) == qint16(1) ? 1 : 2; },
         [&s] { return QString::number(s.gDefScaling); }},
        {"GENERAL", "STOPFIRSTLAST", "0", [&s](const QString& v) { s.gStopFirstLast = Flag(v); },
         [&s] { return FlagText(s.gStopFirstLast); }},
        {"LOGIN", "AUTOEXIT", "0", [&s](const QString& v) { TakeIdleMinutes(s.gAutoExit, v); },
         [&s] { return QString::number(s.gAutoExit); }},
        {"GENERAL", "AUTOLOAD", "0", [&s](const QString& v) { TakeIdleMinutes(s.gAutoLoad, v); },
         [&s] { return QString::number(s.gAutoLoad); }},
        {"GENERAL", "HIDELOADERRORS", "0", [&s](const QString& v) { s.gHideLoadErrors = Flag(v); },
         [&s] { return FlagText(s.gHideLoadErrors); }},
        {"GENERAL", "PRINTDIRECT", "0", [&s](const QString& v) { s.gPrintDirect = Flag(v); },
         [&s] { return FlagText(s.gPrintDirect); }},
    };
    return keys;
}

} // namespace

void LoadSettings()
{
    Settings = SettingsRecord{};
    for (const SettingKey& k : Keys())
        k.take(ReadIni(QLatin1String(k.section), QLatin1String(k.key), QLatin1String(k.readDefault)));
    LoadDriveMounts();
}

void LoadDriveMounts()
{
    ClearDriveMounts();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const QString folder = ReadIniAsWritten(QStringLiteral("DRIVES"), QString(QLatin1Char(letter)));
        if (!folder.isEmpty()) SetDriveMount(QLatin1Char(letter), folder);
    }
}

void SaveSettings()
{
    for (const SettingKey& k : Keys()) WriteIni(QLatin1String(k.section), QLatin1String(k.key), k.store());
}

} // namespace qf
