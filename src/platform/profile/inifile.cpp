// The INI reader and writer. Each call reads the file anew (nothing is cached), so a change made
// by hand or by another call is seen at once. Files are code page 1252 text.
#include "platform/profile/inifile.h"
#include "platform/error.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include <QStringList>
#include <optional>

namespace qf {
namespace {

// The reader hands back what fits a 255-character buffer with its terminator.
constexpr qsizetype kMaxValueLength = 254;

bool IsBlank(QChar c) { return c == ' ' || c == '\t'; }

QString TrimBlanks(const QString& text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && IsBlank(text[start])) ++start;
    while (end > start && IsBlank(text[end - 1])) --end;
    return text.mid(start, end - start);
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "[name]" (blanks allowed around it and the name); the name without its brackets. The name runs
// to the line's last "]", so a name that holds "]" itself (a project named "A]B") is read whole
// and is not taken for another section ("A").
std::optional<QString> SectionOf(const QString& line)
{
    const QString t = TrimBlanks(line);
    if (!t.startsWith('[')) return std::nullopt;
    const qsizetype close = t.lastIndexOf(']');
    return TrimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
}

struct KeyLine {
    QString key;
    QString value;
};

// "key=value": the value is everything after the first "=". Comment lines hold no key.
std::optional<KeyLine> KeyOf(const QString& line)
{
    const QString t = TrimBlanks(line);
    if (t.startsWith(';') || t.startsWith('[')) return std::nullopt;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0) return std::nullopt;
    return KeyLine{TrimBlanks(t.left(eq)), TrimBlanks(t.mid(eq + 1))};
}

// Where a key stands in the lines of a file.
struct Place {
    qsizetype keyLine = -1;       // the key's line, -1 when absent
    qsizetype sectionHeader = -1; // the first header of the section, -1 when absent
    qsizetype sectionEnd = -1;    // one past the last line of that first section
};

// The first occurrence of the key in any section of that name, as a reader would find it.
Place Find(const QStringList& lines, const QString& section, const QString& key)
{
    Place place;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionOf(lines[i])) {
            if (inSection && place.sectionEnd < 0) place.sectionEnd = i;
            inSection = SameName(*name, section);
            if (inSection && place.sectionHeader < 0) place.sectionHeader = i;
            continue;
        }
        if (!inSection) continue;
        if (const auto kv = KeyOf(lines[i]); kv && SameName(kv->key, key)) {
            place.keyLine = i;
            break;
        }
    }
    if (place.sectionHeader >= 0 && place.sectionEnd < 0) place.sectionEnd = lines.size();
    return place;
}

// The file's lines; nullopt when it exists but cannot be read.
std::optional<QStringList> ReadLines(const QString& file)
{
    if (!FileExists(file)) return QStringList();
    try {
        return ReadTextLines(file);
    } catch (const QfError&) {
        return std::nullopt;
    }
}

// A line break inside a name or value would start a new line of the file.
QString OneLine(QString text)
{
    text.replace('\r', ' ');
    text.replace('\n', ' ');
    return text;
}

// The value of the key as the file holds it; a missing or unreadable file reads as every key missing.
std::optional<QString> FoundValue(const QString& file, const QString& section, const QString& key)
{
    if (const std::optional<QStringList> lines = ReadLines(file)) {
        const Place place = Find(*lines, section, key);
        if (place.keyLine >= 0) return KeyOf((*lines)[place.keyLine])->value;
    }
    return std::nullopt;
}

} // namespace

QString ReadIniFile(const QString& file, const QString& section, const QString& key, const QString& defaultValue)
{
    const std::optional<QString> found = FoundValue(file, section, key);
    QString value = found ? *found : AnsiUpper(TrimBlanks(defaultValue));
    value = AnsiUpper(TrimBlanks(value.left(kMaxValueLength)));
    return value.isEmpty() ? defaultValue : value;
}

QString ReadIniFileAsWritten(const QString& file, const QString& section, const QString& key)
{
    return TrimBlanks(FoundValue(file, section, key).value_or(QString()).left(kMaxValueLength));
}

bool WriteIniFile(const QString& file, const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = AnsiUpper(TrimBlanks(OneLine(section)));
    const QString keyName = AnsiUpper(TrimBlanks(OneLine(key)));
    // Names that could not be found again are refused rather than written.
    if (sectionName.isEmpty() || keyName.isEmpty() || keyName.contains('=') || keyName.startsWith('[') || keyName.startsWith(';'))
        return false;
    const QString keyText = keyName + '=' + AnsiUpper(TrimBlanks(OneLine(value)));

    // An existing file that cannot be read is left alone: writing it afresh would lose its keys.
    std::optional<QStringList> read = ReadLines(file);
    if (!read) return false;
    QStringList lines = *read;

    const Place place = Find(lines, sectionName, keyName);
    if (place.keyLine >= 0) {
        lines[place.keyLine] = keyText;
    } else if (place.sectionHeader >= 0) {
        // After the section's last non-blank line, so blank lines between sections stay between them.
        qsizetype at = place.sectionEnd;
        while (at - 1 > place.sectionHeader && TrimBlanks(lines[at - 1]).isEmpty()) --at;
        lines.insert(at, keyText);
    } else {
        lines.append('[' + sectionName + ']');
        lines.append(keyText);
    }

    QByteArray bytes;
    for (const QString& line : lines) bytes += ToCp1252(line) + "\r\n";
    try {
        WriteFileBytes(file, bytes);
    } catch (const QfError&) {
        return false;
    }
    return true;
}

} // namespace qf
