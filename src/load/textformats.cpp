// The line reader and the readers of COLDGRP.DAT, IDX<n>.DAT, DATAGRP.EXT, C.A.R. lines and the
// disc stamp's field definitions: text in, the values a load writes (or its refusal) out.
#include "load/textformats.h"
#include "core/fieldtype.h"
#include "core/helpers.h"
#include "core/numbers.h"
#include "core/values/valueparse.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include "platform/profile/inifile.h"

namespace qf {
namespace {

// Turns the text of load files into plain values, without writing to a database or showing a
// message. The description readers go back to the INI file for each key, while the line readers
// get fields that are already split and pick them by place from the counts the caller passes.
// Missing or short input mostly comes out as empty text or 0. The external header reader instead
// puts a refusal text in its result, so the caller has to look at that before using the names.
constexpr int kGroupNameLength = 8;
constexpr int kNumericTail = 4;
const QString kGroupPrefix = QStringLiteral("DG=");
const QString kProjectPrefix = QStringLiteral("PROJECT=");

QString Ini(const QString& file, const QString& section, const QString& key, const QString& fallback = QString())
{
    return ReadIniFile(file, section, key, fallback);
}

} // namespace

QStringList SplitCrLines(const QByteArray& bytes)
{
    const QString text = FromCp1252(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') continue;
        lines.append(text.mid(start, i - start));
        // Steps onto the LF of a CR LF pair so that the next line starts after it. "A\r\rB" gives
        // "A", an empty line and "B".
        if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // A text that ends with a line end leaves start at its size, so no empty last line is added.
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

QStringList ReadCrLines(const QString& path) { return SplitCrLines(ReadFileBytes(path)); }

// Callers cannot tell a missing or unreadable number from a stored 0.
qint32 LeadingWholeNumber(const QString& text) { return RoundTo<qint32>(LeadingNumber(text)).value_or(0); }

QString ColdGroupName(const QString& descriptionFile)
{
    return Ini(descriptionFile, QStringLiteral("COLDGRP"), QStringLiteral("DGNAME"));
}

qint32 ColdProjectCount(const QString& descriptionFile)
{
    return LeadingWholeNumber(Ini(descriptionFile, QStringLiteral("COLDGRP"), QStringLiteral("LASTPROJID"), QStringLiteral("0")));
}

std::optional<ColdProject> ReadColdProject(const QString& descriptionFile, qint32 number)
{
    ColdProject p;
    p.number = number;
    p.entry = Ini(descriptionFile, QStringLiteral("PROJLIST"), Numbered("P", number));
    // An entry "INV~2001" gives the name "INV", while the section names below use the whole entry.
    // An entry that begins with "~" has an empty name and counts as missing.
    p.name = p.entry.section(QLatin1Char('~'), 0, 0);
    if (p.name.isEmpty()) return std::nullopt;
    p.numDocs = LeadingWholeNumber(
        Ini(descriptionFile, p.entry + QStringLiteral("-GENERAL"), QStringLiteral("NUMDOCS"), QStringLiteral("0")));
    const QString index = p.entry + QStringLiteral("-INDEX");
    for (int i = 1; i <= kProjectFieldSlots; ++i) {
        // Element 0 keeps its default, so slot n lines up with the keys numbered n.
        const auto slot = size_t(i);
        p.names[slot] = Ini(descriptionFile, index, Numbered("IDNAME", i));
        p.types[slot] = RoundTo<qint16>(LeadingNumber(Ini(descriptionFile, index, Numbered("IDTYPE", i)))).value_or(0);
        p.formats[slot] = Ini(descriptionFile, index, Numbered("IDFORMAT", i));
        // The test is case-sensitive: "True" turns the flag on, "true" and an empty value leave it
        // off.
        p.indexed[slot] = Ini(descriptionFile, index, Numbered("IDINDEXED", i)).startsWith(u'T');
    }
    return p;
}

QString ColdDataGroup(const QString& groupName, qint32 number)
{
    // Number 7 of group "ABCD0012" gives "ABCD0012-10007".
    return groupName + QLatin1Char('-') + QString::number(number + 10000);
}

ColdLine ReadColdLine(const QStringList& fields, int total, int group)
{
    ColdLine line;
    for (int k = 0; k < group && k < fields.size(); ++k) line.values.append(fields[k]);
    // With total 5 and group 3 the values are fields[0] to fields[2], the page list joins
    // fields[3] and fields[4], and this is fields[6]. value() gives an empty text past the end, so
    // a line that is too short counts as no document.
    const QString last = fields.value(total + 1);
    line.pageList = TrimSpaces(fields.value(group) + QLatin1Char('|') + fields.value(group + 1));
    line.document = !TrimSpaces(last).isEmpty();
    // A last field that is not blank but holds no number still makes a document, with sequence 0.
    line.sequence = LeadingWholeNumber(last);
    return line;
}

ExternalHeader ReadExternalHeader(const QString& line1, const QString& line2, const QString& sourcePath)
{
    ExternalHeader h;
    const QString first = AnsiUpper(TrimSpaces(line1));
    if (!first.startsWith(kGroupPrefix)) {
        h.refusal = QStringLiteral("Error Loading the data group name for ") + sourcePath;
        return h;
    }
    const QString name = first.mid(kGroupPrefix.size());
    // "dg=abcd0012" passes as "ABCD0012"; "DG=ABC0012" has only seven characters and is refused.
    if (name.size() != kGroupNameLength || !IsNumericText(name.right(kNumericTail))) {
        h.refusal = name + QStringLiteral(" is not a valid data group name for ") + sourcePath;
        return h;
    }
    // Set before the second line is tested, so a header refused for its project name still carries
    // the group name.
    h.groupName = name;
    const QString second = AnsiUpper(TrimSpaces(line2));
    // The trim has already cut trailing blanks, so a line with only blanks after "PROJECT=" is
    // down to the prefix here and is refused.
    if (!second.startsWith(kProjectPrefix) || second.size() <= kProjectPrefix.size()) {
        h.refusal = QStringLiteral("Error Loading the project name for ") + sourcePath;
        return h;
    }
    h.projectName = second.mid(kProjectPrefix.size());
    return h;
}

ExternalLine ReadExternalLine(const QStringList& fields, int n)
{
    ExternalLine line;
    for (int k = 0; k < n && k < fields.size(); ++k) line.values.append(fields[k]);
    QString path = fields.value(n);
    if (path.startsWith(u'\\')) path.remove(0, 1);
    line.path = TrimSpaces(path);
    return line;
}

FilmLine ReadFilmLine(const QStringList& fields, int n)
{
    FilmLine line;
    for (int k = 0; k < n && k < fields.size(); ++k) line.values.append(fields[k]);
    // Roll "12" and frame "0345" give "@R12@F0345". Blank fields still leave both markers, "@R@F".
    line.dataGroup = QStringLiteral("@R") + TrimSpaces(fields.value(n)) + QStringLiteral("@F") + TrimSpaces(fields.value(n + 1));
    return line;
}

StampField StampFieldDefinition(int number, const QVariant& label, const QVariant& typeCode)
{
    struct Kind {
        int code;
        qint16 type;
        const char* format;
        bool indexed;
    };
    static constexpr Kind kKinds[] = {
        {1, ftText, "", true},   {2, ftText, "###-##-####", true}, {3, ftDate, "mmm d, yyyy", true},
        {4, ftNumber, "", true}, {5, ftMemo, "", false},
    };
    StampField f;
    if (typeCode.isNull() || !typeCode.isValid()) return f;
    bool numeric = false;
    const double code = typeCode.toDouble(&numeric);
    for (const Kind& k : kKinds) {
        // The code is compared as a double, so 2.5 matches no row instead of being cut to 2. A
        // code stored as the text "3" converts and matches.
        if (!numeric || code != k.code) continue;
        f.type = k.type;
        f.format = QLatin1String(k.format);
        f.indexed = k.indexed;
        f.name = AnsiUpper(TrimSpaces(label.isNull() ? QString() : label.toString()));
        if (f.name.isEmpty()) f.name = Numbered("UNKNOWN", number);
        return f;
    }
    return f;
}

} // namespace qf
