// Users imported from a text file: one line per user, the name and, after a "|", the password.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace qf {

// A line split and cleaned: the text before the first "|" (the whole line without one) as the
// name and the text after it as the password, both through CleanName (so further "|" go).
struct ImportLine {
    QString name;
    QString password;
};
ImportLine ParseImportLine(const QString& line);

// What an import did: the users added, and each line that held text but was not added (no name
// left after cleaning, or a name already in use), as read from the file.
struct ImportResult {
    qint32 added = 0;
    QStringList refused;
};

// Adds an ordinary user (hashed password, no members) for each line whose name no user or group
// has in any letter case, with USERIDs from the largest one plus 1 in file order. Lines end at
// CR LF or CR; a last line needs no end. `progress` is told each line number (from 1) before the
// line is read, for the window's caption. Every refused line is written to the error log. Errors
// go to ReportError; Abort ends the import with the users added so far.
ImportResult ImportUsersFromFile(const QString& path, const std::function<void(qint32 lineNumber)>& progress = {});

} // namespace qf
