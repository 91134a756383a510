// The ANNOTDEF<tool> sections: the order of writing, and the reading of each key with its fallback.
#include "viewer/annotedefaults.h"
#include "core/ini.h"
#include "core/numbers.h"
#include <array>
#include <climits>

namespace qf {
namespace {

// Stores a mark's attributes as text keys in an ini section chosen by its tool, and lays stored
// values over a given set of attributes. This table gives the order of writing and the keys that
// AnnoteDefaultsStored looks for. AppliedAnnoteDefaults names its keys itself, so a new key has to
// be added there as well as here and in the writer's values.
constexpr std::array<const char*, 14> kKeys = {"ARROWLENGTH", "ARROWTYPE",   "BACKCOLOR",  "FORECOLOR",      "HIGHLIGHT",
                                               "LINESIZE",    "TRANSPARENT", "FONTSIZE",   "FONTSTRIKETHRU", "FONTUNDERLINE",
                                               "FONTWEIGHT",  "FONTBOLD",    "FONTITALIC", "FONTNAME"};

QString OnOff(bool on) { return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

// A whole number from the value's leading number; 0 for an empty, odd or too large value.
qint64 WholeNumber(const QString& value) { return RoundTo<qint64>(LeadingNumber(value)).value_or(0); }

} // namespace

QString AnnoteDefaultsSection(int tool)
{
    // Tool 1000 shares the section of the NoteBox tool, for writing as well as reading.
    return QStringLiteral("ANNOTDEF") + QString::number(tool == 1000 ? annotation::tool::NoteBox : tool);
}

void WriteAnnoteDefaults(const MarkAttributes& m)
{
    const QString section = AnnoteDefaultsSection(m.type);
    // Paired with kKeys by index, so both lists must keep the same order and length.
    const std::array<QString, 14> values = {
        QString::number(m.arrowLength),
        QString::number(m.arrowType),
        QString::number(m.backColor),
        QString::number(m.foreColor),
        OnOff(m.highlight),
        QString::number(m.lineSize),
        OnOff(m.transparent),
        QString::number(m.font.size),
        OnOff(m.font.strikeThrough),
        OnOff(m.font.underline),
        QString::number(m.font.weight),
        OnOff(m.font.bold),
        OnOff(m.font.italic),
        m.font.name.toUpper(),
    };
    for (size_t i = 0; i < kKeys.size(); ++i) WriteIni(section, QLatin1String(kKeys[i]), values[i]);
}

bool AnnoteDefaultsStored(int tool)
{
    const QString section = AnnoteDefaultsSection(tool);
    // Passed as the fallback, so getting it back means the key has no value.
    const QString none = QStringLiteral("?");
    for (const char* key : kKeys)
        if (ReadIni(section, QLatin1String(key), none) != none) return true;
    return false;
}

MarkAttributes AppliedAnnoteDefaults(int tool, MarkAttributes a)
{
    if (tool == 0) return a;
    const QString section = AnnoteDefaultsSection(tool);
    const auto read = [&](const char* key) { return ReadIni(section, QLatin1String(key), QString()); };
    // Only the exact text "TRUE" turns a flag on; a missing key turns it off, whatever the
    // attributes passed in hold.
    const auto on = [&](const char* key) { return read(key) == QLatin1String("TRUE"); };

    const qint64 length = WholeNumber(read("ARROWLENGTH"));
    // The range is tested in 64 bits before narrowing: 0, -5 and 3000000000 all give 20.
    a.arrowLength = length >= 1 && length <= INT_MAX ? int(length) : 20;
    const qint64 type = WholeNumber(read("ARROWTYPE"));
    a.arrowType = type >= 0 && type <= 3 ? int(type) : 0;
    const QString back = read("BACKCOLOR");
    // Emptiness is tested on the text because a stored 0 is a valid colour, black. With red in the
    // low byte, the fallback 65535 is yellow and the 255 below is red.
    a.backColor = back.isEmpty() ? 65535u : quint32(WholeNumber(back));
    const QString fore = read("FORECOLOR");
    a.foreColor = fore.isEmpty() ? 255u : quint32(WholeNumber(fore));
    a.highlight = on("HIGHLIGHT");
    const qint64 line = WholeNumber(read("LINESIZE"));
    a.lineSize = line >= 1 && line <= INT_MAX ? int(line) : 10;
    a.transparent = on("TRANSPARENT");
    // Font name and size have no fixed fallback: an empty name, or a size that is not above 0,
    // keeps the caller's value.
    if (const QString name = read("FONTNAME"); !name.isEmpty()) a.font.name = name;
    if (const double size = LeadingNumber(read("FONTSIZE")); size > 0) a.font.size = size;
    a.font.strikeThrough = on("FONTSTRIKETHRU");
    a.font.underline = on("FONTUNDERLINE");
    a.font.bold = on("FONTBOLD");
    a.font.italic = on("FONTITALIC");
    return a;
}

} // namespace qf
