// Small shared text and path helpers: the trimming of spaces, name cleaners for the database and
// its statements, the splitters of import lines and criteria texts, a file's path under its
// folder's spelling, the trailing separator of a folder path, numbered names and control names.
#pragma once
#include <QString>
#include <QStringList>

namespace qf {

// The text without spaces at either end; TABs and other blanks are kept.
QString TrimSpaces(const QString& text);

// The path of `name` in `folder` (with or without a trailing separator) under the spelling the
// folder holds it in when some letter-case spelling of it exists there, else as given: database
// files are opened under the name found, whatever case a workstation or a copy gave them.
QString FileInFolder(const QString& folder, const QString& name);

// The path without surrounding blanks, ending with this system's separator "/" (a path that
// already ends in "/" or "\" is left as it is). An empty path gives "/".
QString AddTrailingBackslash(const QString& path);

// Splits an import line at "|" into exactly `wanted` fields (fields[0] is field 1). A single
// "|" closing the line is accepted and adds an empty entry after the last field. Otherwise a
// line with more or fewer fields is reported (a message box, or an error-log line with -1001 in
// an unattended run) and the result is false.
bool ParseLine(qint32 lineNumber, const QString& line, QStringList& fields, qint16 wanted, bool unattended);

// Splits a text at TAB into fields 1 to 25 (fields[0] is field 1); true only for exactly 25.
// A TAB after the last field is allowed; adjacent TABs give empty fields that count.
bool SplitTabFields25(const QString& text, QStringList& fields);

// Upper case, only A-Z, 0-9 and space kept, trimmed: user names, passwords, security levels.
QString CleanName(const QString& value);

// Trimmed, upper case, without ! " # % & ' ` ? | (and * when asked), cut to maxLength when it is
// above 0: project and index field names.
QString CleanFieldText(const QString& text, qint32 maxLength, bool removeStar);

// The text without any occurrence of `character` (compared exactly).
QString RemoveAll(const QString& text, const QString& character);

// A menu item's caption with its shortcut text after a TAB (none when `shortcut` is null).
QString MenuCaption(const char* caption, const char* shortcut);

// A numbered name: the stem followed by the number in decimal ("IFIELD" and 12: "IFIELD12").
QString Numbered(const char* stem, qint64 n);

// The name of a control array's element, as the main window names its objects: "pnlMain_0".
QString ElementName(const QString& arrayName, int index);

} // namespace qf
