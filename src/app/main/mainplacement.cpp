// Reading and writing section MAIN. A value other than "1" turns a toggle off, so a damaged file
// never leaves the window in a state the menus cannot show.
#include "app/main/mainplacement.h"
#include "core/ini.h"

namespace qf {
namespace {

const QString kSection = QStringLiteral("MAIN");

bool On(const char* key, const char* defaultValue)
{
    return ReadIni(kSection, QLatin1String(key), QLatin1String(defaultValue)) == QLatin1String("1");
}

void Write(const char* key, bool on) { WriteIni(kSection, QLatin1String(key), on ? QStringLiteral("1") : QStringLiteral("0")); }

constexpr double kMinSide = 3000;
constexpr double kScreenMargin = 1000;

} // namespace

MainToggles ReadMainToggles()
{
    MainToggles t;
    t.showAnnote = On("SHOWANNOTE", "1");
    t.toolbar = On("TOOLBAR", "1");
    t.statusBar = On("STATUSBAR", "1");
    t.showOverlay = On("SHOWOVERLAY", "0");
    return t;
}

PlacementRules MainPlacementRules(double screenWidth, double screenHeight)
{
    return {screenWidth, screenHeight, kMinSide, kMinSide, screenWidth - kScreenMargin, screenHeight - kScreenMargin};
}

void SaveMainForm(const FormPlacement& placement, const MainToggles& toggles)
{
    SaveFormPlacement(placement, kSection);
    Write("SHOWANNOTE", toggles.showAnnote);
    Write("TOOLBAR", toggles.toolbar);
    Write("STATUSBAR", toggles.statusBar);
    Write("SHOWOVERLAY", toggles.showOverlay);
}

} // namespace qf
