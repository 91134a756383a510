// The System Settings dialog's Save without the dialog: typed numbers are read as their leading
// number, rounded, and replaced silently when out of range.
#include "app/syssettings.h"
#include "core/ini.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/version.h"
#include <optional>

namespace qf {
namespace {

// The leading number of a typed text, rounded; `fallback` when it lies outside [low, high].
template <typename T>
T NumberIn(const QString& typed, T low, T high, T fallback)
{
    const std::optional<T> n = RoundTo<T>(LeadingNumber(typed));
    return n && *n >= low && *n <= high ? *n : fallback;
}

} // namespace

bool SaveSystemSettings(const SystemSettingsEntry& entry, bool administrator)
{
    SettingsRecord& s = Settings;
    if (!entry.retrievalDrive.isNull()) s.gRetDrive = entry.retrievalDrive.toUpper() + QStringLiteral(":\\");

    const bool moved = entry.centralFolder.toUpper() != gCentralDbPath.toUpper();
    if (moved) WriteIni(QStringLiteral("GENERAL"), QStringLiteral("QFCENTRALDBLOC"), entry.centralFolder);

    if (administrator) {
        s.gAutoExit = NumberIn<qint16>(entry.autoExit, 0, 30000, 0);
        s.gAutoLoad = NumberIn<qint16>(entry.autoLoad, 0, 30000, 0);
    }
    s.gDefScaling = entry.scaleToWidth ? 1 : 2;
    s.gStopFirstLast = entry.stopFirstLast;
    s.gMaxRec = NumberIn<qint32>(entry.maxRec, 0, 999999, 5000);
    s.gHideLoadErrors = entry.ignoreLoadErrors;
    s.gPrintDirect = entry.printDirect;
    return moved;
}

QString LocationChangedMessage()
{
    return QStringLiteral("The Central Database location has been altered.  Please re-start ") + ProductName() +
        QStringLiteral(" for the changes to take effect.");
}

} // namespace qf
