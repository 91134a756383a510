// The import of users from a text file: the line format, the name test and the rows added.
#include "security/userimport.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/transaction.h"
#include "platform/files/fileio.h"
#include "platform/jet/jet.h"

namespace qf {
namespace {

// Adds users from a text file, one transaction per line, so that an Abort loses only the line at
// hand. ImportUsersFromFile first opens the database, finds the first free number and reads the
// whole file. Each line then goes through ParseImportLine, the name test and the insert, and ends
// up added, refused or skipped.
const QString kProcedure = QStringLiteral("ImportUsersFromFile");

void LogRefused(qint32 lineNumber, const QString& why)
{
    LogError(kProcedure, kUnattendedCheckFailed,
             QStringLiteral("Import line ") + QString::number(lineNumber) + QStringLiteral(": ") + why);
}

} // namespace

ImportLine ParseImportLine(const QString& line)
{
    const QString trimmed = TrimSpaces(line);
    const qsizetype bar = trimmed.indexOf(QLatin1Char('|'));
    if (bar < 0) return {CleanName(trimmed), QString()};
    // Only the first bar splits: "ann|pw|x" gives "ann" and "pw|x" to CleanName.
    return {CleanName(trimmed.left(bar)), CleanName(trimmed.mid(bar + 1))};
}

ImportResult ImportUsersFromFile(const QString& path, const std::function<void(qint32 lineNumber)>& progress)
{
    ImportResult result;
    // False only on Abort; after an Ignore the import goes on with the values set beforehand, so
    // an ignored file read leaves no lines to import.
    const auto step = [](const std::function<void()>& body) { return RunStep(kProcedure, body) != StepResult::Aborted; };

    jet::Database db;
    qint32 nextId = 1;
    if (!step([&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::Shared); })) return result;
    if (!step([&] { nextId = NextNumber(db, QStringLiteral("USERINFO"), QStringLiteral("USERID")); })) return result;
    QStringList lines;
    if (!step([&] { lines = ReadTextLines(path); })) return result;

    for (qint32 number = 1; number <= lines.size(); ++number) {
        if (progress) progress(number);
        const QString& text = lines.at(number - 1);
        const ImportLine line = ParseImportLine(text);
        if (line.name.isEmpty()) {
            // A blank line is passed over silently, while a line such as "|pw" holds text without
            // a name and is refused.
            if (!TrimSpaces(text).isEmpty()) {
                LogRefused(number, QStringLiteral("no user name in \"") + text + QStringLiteral("\"."));
                result.refused.append(text);
            }
            continue;
        }
        // The name test and the insert hold the write lock together, as every add of a user does.
        StepTransaction transaction(kProcedure);
        if (!transaction.Begin()) return result;
        // Stays true when an error in the test is ignored, so the line is refused rather than
        // risking a duplicate name.
        bool taken = true;
        if (!step([&] { taken = UserNameTaken(db, line.name, 0); })) return result;
        if (taken) {
            // Ends the transaction before the log is written, so the write lock is not held
            // meanwhile.
            transaction.Abandon();
            LogRefused(number, QStringLiteral("the name ") + line.name + QStringLiteral(" is already in use."));
            result.refused.append(text);
            continue;
        }
        const StepResult added = RunStep(kProcedure, [&] { AppendUserRow(db, nextId, line.name, line.password, 0, QString()); });
        if (added == StepResult::Aborted) return result;
        if (added == StepResult::Ignored || !transaction.Commit()) continue;
        // The number moves on only after a commit: starting at 41, an added, a refused and an
        // added line use 41 and 42.
        ++nextId;
        ++result.added;
    }
    return result;
}

} // namespace qf
