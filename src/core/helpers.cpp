// The shared text and path helpers. Trimming here removes spaces only, as the texts they clean
// come from single-line boxes and "|" or TAB separated files.
#include "core/helpers.h"
#include "core/errors.h"
#include "platform/files/cp1252.h"
#include "platform/files/paths.h"
#include "platform/ui/prompts.h"

namespace qf {
namespace {

// Shown to the user with the note that the import stops; logged without it.
void ReportBadLine(const QString& text, bool unattended)
{
    // Either the caller's flag or the program-wide state is enough to choose the log, since a
    // message box would wait for an answer.
    if (unattended || IsUnattended()) {
        LogError(QStringLiteral("ParseLine"), kUnattendedCheckFailed, text);
        return;
    }
    ui::MsgBox(text + QStringLiteral("  The operation will be halted."), ui::vbExclamation | ui::vbOKOnly);
}

} // namespace

QString TrimSpaces(const QString& text)
{
    // `end` is one past the last character kept; for a text of spaces only, `start` runs up to it
    // and the result is empty.
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == ' ') ++start;
    while (end > start && text[end - 1] == ' ') --end;
    return text.mid(start, end - start);
}

QString AddTrailingBackslash(const QString& path)
{
    QString trimmed = TrimSpaces(path);
    if (!trimmed.endsWith('/') && !trimmed.endsWith('\\')) trimmed += '/';
    return trimmed;
}

// With 3 wanted, "a|b|c" gives three fields and "a|b|c|" four, the last empty, and both pass.
// "a|b|" passes too, its third field being empty. "a|b|c|d" stops after "c" with text left over
// and is refused. `fields` holds what was split so far even when the result is false.
bool ParseLine(qint32 lineNumber, const QString& line, QStringList& fields, qint16 wanted, bool unattended)
{
    fields.clear();
    QString rest = line;
    qsizetype bar;
    bool tooMany = false;
    while ((bar = rest.indexOf('|')) >= 0) {
        fields.append(rest.left(bar));
        rest = rest.mid(bar + 1);
        // Tested before the count, so that a "|" closing the line is not taken for the start of a
        // field too many.
        if (rest.isEmpty()) break;
        if (fields.size() >= wanted) {
            tooMany = true;
            break;
        }
    }
    if (!tooMany) {
        fields.append(rest);
        tooMany = !rest.isEmpty() && fields.size() > wanted;
    }
    if (!tooMany) {
        if (fields.size() >= wanted) return true;
        ReportBadLine(QStringLiteral("Line #%1 appears to have only %2 fields when %3 are required.")
                          .arg(lineNumber)
                          .arg(fields.size())
                          .arg(wanted),
                      unattended);
        return false;
    }
    ReportBadLine(QStringLiteral("Line #%1 appears to have more than %2.").arg(lineNumber).arg(wanted), unattended);
    return false;
}

// Unlike ParseLine, nothing is added for the empty rest after a closing TAB: 25 fields and a TAB
// pass, but 24 fields and a TAB count as 24 and fail.
bool SplitTabFields25(const QString& text, QStringList& fields)
{
    fields.clear();
    QString rest = text;
    qsizetype tab;
    while ((tab = rest.indexOf('\t')) >= 0) {
        fields.append(rest.left(tab));
        rest = rest.mid(tab + 1);
        if (rest.isEmpty()) break;
        if (fields.size() >= 25) return false;
    }
    if (!rest.isEmpty()) fields.append(rest);
    return fields.size() == 25;
}

QString CleanName(const QString& value)
{
    // Upper case comes first, as the filter would drop small letters; trimming comes last, as a
    // dropped character can bare a space: "- o'neil" becomes "ONEIL".
    QString kept;
    for (const QChar c : AnsiUpper(value))
        if (c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) kept += c;
    return TrimSpaces(kept);
}

QString CleanFieldText(const QString& text, qint32 maxLength, bool removeStar)
{
    // Characters that would break a statement, a LIKE pattern or a "|" separated file.
    static const QString kRemoved = QStringLiteral("!\"#%&'`?|");
    QString cleaned;
    for (const QChar c : AnsiUpper(TrimSpaces(text)))
        if (!kRemoved.contains(c) && !(removeStar && c == '*')) cleaned += c;
    cleaned = TrimSpaces(cleaned);
    // The cut follows the removal, so removed characters use up no length, and it can end on a
    // space, hence another trim: "AB CD" cut to 3 is "AB".
    if (maxLength > 0) cleaned = TrimSpaces(cleaned.left(maxLength));
    return AnsiUpper(cleaned);
}

QString RemoveAll(const QString& text, const QString& character)
{
    // An empty text is found at position 0 every time and removing it changes nothing, so the loop
    // below would never end.
    if (character.isEmpty()) return text;
    // One occurrence at a time, so that removing one can join the text into a new one.
    QString result = text;
    // The search restarts from the beginning each time: removing "ab" from "aabb" leaves "ab",
    // which goes as well.
    for (qsizetype at; (at = result.indexOf(character)) >= 0;) result.remove(at, character.size());
    return result;
}

QString FileInFolder(const QString& folder, const QString& name)
{
    // An empty folder becomes "/", so the name is then looked for in the root, not in the current
    // directory.
    const QString path = AddTrailingBackslash(folder) + name;
    return ResolvePath(path).value_or(path);
}

QString MenuCaption(const char* caption, const char* shortcut)
{
    QString text = QString::fromLatin1(caption);
    if (shortcut) text += QLatin1Char('\t') + QString::fromLatin1(shortcut);
    return text;
}

QString Numbered(const char* stem, qint64 n) { return QLatin1String(stem) + QString::number(n); }

QString ElementName(const QString& arrayName, int index) { return arrayName + QLatin1Char('_') + QString::number(index); }

} // namespace qf
