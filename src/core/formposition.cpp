// Saving and reading a window's placement. Values that are missing, not numeric or out of range
// fall back without a message, so a damaged section never keeps a window off the screen.
#include "core/formposition.h"
#include "core/ini.h"
#include "core/values/valueparse.h"

namespace qf {
namespace {

// Twips as decimal text, without a fraction when there is none.
QString Twips(double value) { return QString::number(value, 'g', 7); }

// The size from the file when numeric and at least `minimum`.
double SizeFrom(const QString& text, double minimum, double fallback)
{
    const std::optional<double> v = TextToNumber(text);
    return v && *v >= minimum ? *v : fallback;
}

// The edge from the file when numeric, above 0 and below `screen`; else centred.
double EdgeFrom(const QString& text, double screen, double size)
{
    if (const std::optional<double> v = TextToNumber(text); v && *v > 0 && *v < screen) return *v;
    return (screen - size) / 2;
}

} // namespace

void SaveFormPosition(const FormPlacement& placement, const QString& section)
{
    WriteIni(section, QStringLiteral("WIDTH"), Twips(placement.width));
    WriteIni(section, QStringLiteral("HEIGHT"), Twips(placement.height));
    WriteIni(section, QStringLiteral("LEFT"), Twips(placement.left));
    WriteIni(section, QStringLiteral("TOP"), Twips(placement.top));
}

void SaveFormPlacement(const FormPlacement& placement, const QString& section)
{
    switch (placement.windowState) {
    case kFormNormal:
        WriteIni(section, QStringLiteral("WINDOWSTATE"), QStringLiteral("0"));
        SaveFormPosition(placement, section);
        break;
    case kFormMaximized: WriteIni(section, QStringLiteral("WINDOWSTATE"), QStringLiteral("2")); break;
    default: break;
    }
}

FormPlacement ReadFormPosition(const QString& section, const PlacementRules& rules)
{
    FormPlacement p;
    p.width = SizeFrom(ReadIni(section, QStringLiteral("WIDTH"), {}), rules.minWidth, rules.defaultWidth);
    p.height = SizeFrom(ReadIni(section, QStringLiteral("HEIGHT"), {}), rules.minHeight, rules.defaultHeight);
    p.left = EdgeFrom(ReadIni(section, QStringLiteral("LEFT"), {}), rules.screenWidth, p.width);
    p.top = EdgeFrom(ReadIni(section, QStringLiteral("TOP"), {}), rules.screenHeight, p.height);
    p.windowState =
        ReadIni(section, QStringLiteral("WINDOWSTATE"), QStringLiteral("0")) == QLatin1String("2") ? kFormMaximized : kFormNormal;
    return p;
}

} // namespace qf
