// Reading a forms overlay's OL<n>.DAT key by key through the INI reader, numbers rounded into the
// 16-bit range and flags taken from their first letter.
#include "viewer/overlaysettings.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "platform/profile/inifile.h"

namespace qf {
namespace {

const char* const kSection = "OVERLAY";

// A key of the file, its default and the member it fills.
template <typename T>
struct Key {
    const char* key;
    const char* defaultValue;
    T OverlaySettings::*member;
};

constexpr Key<qint16> kNumberKeys[] = {
    {"OLXMARGIN", "0", &OverlaySettings::xMargin},     {"OLYMARGIN", "0", &OverlaySettings::yMargin},
    {"OLXRES", "200", &OverlaySettings::xResolution},  {"OLYRES", "200", &OverlaySettings::yResolution},
    {"OLIMGWIDTH", "0", &OverlaySettings::imageWidth}, {"OLIMGHEIGHT", "0", &OverlaySettings::imageHeight},
    {"OLFONTSIZE", "10", &OverlaySettings::fontSize},
};

constexpr Key<bool> kFlagKeys[] = {
    {"OFONTBOLD", "TRUE", &OverlaySettings::bold},
    {"OFONTITALIC", "FALSE", &OverlaySettings::italic},
};

} // namespace

std::optional<OverlaySettings> ReadOverlaySettings(const QString& overlayImagePath)
{
    const QString file = overlayImagePath.left(overlayImagePath.size() - 3) + QStringLiteral("DAT");
    const auto read = [&](const char* key, const char* defaultValue) {
        return ReadIniFile(file, QLatin1String(kSection), QLatin1String(key), QLatin1String(defaultValue));
    };
    OverlaySettings settings;
    for (const Key<qint16>& k : kNumberKeys) {
        const QString value = read(k.key, k.defaultValue);
        if (RunStep(QStringLiteral("ReadOverlaySettings"),
                    [&] { settings.*k.member = RoundedOrOverflow<qint16>(LeadingNumber(value)); }) == StepResult::Aborted)
            return std::nullopt;
    }
    settings.fontName = read("OLFONTNAME", "COURIER NEW");
    for (const Key<bool>& k : kFlagKeys) settings.*k.member = read(k.key, k.defaultValue).startsWith(QLatin1Char('T'));
    return settings;
}

} // namespace qf
