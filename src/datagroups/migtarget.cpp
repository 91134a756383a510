// The migration target's widget-free half: folders found through ResolvePath (the typed and stored
// texts are upper-cased), DATAGROUPINFO read, QFER copied, the MIGRATE keys and the typed values.
#include "datagroups/migtarget.h"
#include "core/errors.h"
#include "core/ini.h"
#include "core/numbers.h"
#include "platform/files/paths.h"
#include "platform/files/programfolder.h"
#include "platform/jet/jet.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qf {

namespace {

// Prepares what a migration run needs from its dialog: a group location, the identity stored in a
// group's database, and settings and typed values brought into usable form. Locations keep their
// backslash form as text, and HostPath turns them into real paths just before the file system or
// Jet is used. Bad input is answered with a fallback, such as kLocationNotSet, an empty optional
// or false, instead of an error. Reading the settings may also create a folder, because a stored
// location passes through DataGroupLocationIn.
QString HostPath(const QString& path) { return ResolvePath(path).value_or(ToSlashes(path)); }

bool EndsWithSeparator(const QString& path) { return path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/')); }

} // namespace

QString DataGroupLocationIn(const QString& folder)
{
    QString location = EndsWithSeparator(folder) ? folder : folder + QLatin1Char('\\');
    const QString tail = location.right(8).toUpper();
    if (tail == QStringLiteral("DATAGRP\\") || tail == QStringLiteral("DATAGRP/")) return location;
    location += QStringLiteral("DATAGRP");
    QDir().mkpath(HostPath(location));
    return location + QLatin1Char('\\');
}

QString LocationFromSetting(const QString& stored)
{
    QString folder = stored;
    // The separator is taken off for the folder test and put back afterwards in the form it was
    // stored, with a backslash if there was none.
    const QChar separator = EndsWithSeparator(folder) ? folder.back() : QLatin1Char('\\');
    if (EndsWithSeparator(folder)) folder.chop(1);
    // A stored folder that has gone counts as not set; this test keeps mkpath from building the
    // whole path anew.
    if (folder.isEmpty() || !QFileInfo(HostPath(folder)).isDir()) return kLocationNotSet;
    return DataGroupLocationIn(folder + separator);
}

bool ReadDataGroupInfo(const QString& databasePath, DataGroupIdentity& identity)
{
    identity = {};
    try {
        jet::Database db = jet::Database::open(HostPath(databasePath));
        jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM DATAGROUPINFO"));
        if (rs.noRows()) return false;
        // Filled apart and handed over only when complete, so the caller gets either a full
        // identity or an empty one.
        DataGroupIdentity read;
        read.clientName = RequiredValue(rs.field(QStringLiteral("DEPTNAME"))).toString();
        read.size = static_cast<float>(rs.field(QStringLiteral("DGSIZE")).toDouble());
        read.clientId = RequiredValue(rs.field(QStringLiteral("DEPTID"))).toString();
        // The number is the last four characters of the name: AB0007 gives 0007.
        read.number = RequiredValue(rs.field(QStringLiteral("DGNAME"))).toString().right(4);
        identity = read;
        return true;
    } catch (const QfError&) {
        identity = {};
        return false;
    }
}

void CopyProgramSubfolder(const QString& subFolder, const QString& target)
{
    const QString source = ProgramFile(subFolder);
    if (!QFileInfo(source).isDir()) return;
    const QString to = HostPath(EndsWithSeparator(target) ? target : target + QLatin1Char('\\'));
    // A plain listing: ordinary files only, no sub-folders, nothing hidden (no name beginning with ".").
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString copy = QDir(to).filePath(file.fileName());
        // QFile::copy refuses an existing target, so the old file goes first. The first failure
        // ends the copying without a message, and files already copied stay.
        if (QFileInfo::exists(copy) && !QFile::remove(copy)) return;
        if (!QFile::copy(file.filePath(), copy)) return;
    }
}

bool IsFolderNamePart(const QString& text)
{
    if (text.isEmpty()) return false;
    // Only capitals and digits of plain ASCII pass; lower-case text must be upper-cased first, as
    // DataGroupNumberOf does.
    for (const QChar c : text)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))) return false;
    return true;
}

std::optional<QString> DataGroupNumberOf(const QString& typed)
{
    QString number = typed.trimmed().toUpper();
    if (!(LeadingNumber(number) > 0)) return std::nullopt;
    // Padded or cut to four characters from the right: 7 becomes 0007 and 12345 becomes 2345.
    if (number.size() != 4) number = (QStringLiteral("0000") + number).right(4);
    if (!IsFolderNamePart(number)) return std::nullopt;
    return number;
}

MigrateSettings ReadMigrateSettings()
{
    const QString section = QStringLiteral("MIGRATE");
    MigrateSettings s;
    const QString loc = ReadIni(section, QStringLiteral("LOC"), QString());
    s.location = loc.isEmpty() ? kLocationNotSet : LocationFromSetting(loc);
    s.remove = ReadIni(section, QStringLiteral("REMOVE"), QString()) == QStringLiteral("1");
    s.reuse = ReadIni(section, QStringLiteral("REUSE"), QString()) == QStringLiteral("1");
    const QString maxSize = ReadIni(section, QStringLiteral("MAXSIZE"), QString());
    // A value that is not positive or is longer than six characters leaves the default of
    // MigrateSettings.
    if (LeadingNumber(maxSize) > 0 && maxSize.size() <= 6) s.maxSize = maxSize;
    s.removeCentral = ReadIni(section, QStringLiteral("REMOVECENT"), QString()) == QStringLiteral("1");
    return s;
}

void WriteMigrateSettings(const MigrateSettings& s)
{
    const QString section = QStringLiteral("MIGRATE");
    const QString loc = s.location.trimmed().toUpper();
    // The not-set text is stored as an empty value, which ReadMigrateSettings turns back into
    // kLocationNotSet.
    WriteIni(section, QStringLiteral("LOC"), loc == QStringLiteral("<NOT SET>") ? QString() : loc);
    WriteIni(section, QStringLiteral("REMOVE"), s.remove ? QStringLiteral("1") : QStringLiteral("0"));
    WriteIni(section, QStringLiteral("REUSE"), s.reuse ? QStringLiteral("1") : QStringLiteral("0"));
    const QString maxSize = s.maxSize.trimmed();
    WriteIni(section, QStringLiteral("MAXSIZE"), LeadingNumber(maxSize) > 0 ? maxSize : QStringLiteral("0"));
    WriteIni(section, QStringLiteral("REMOVECENT"), s.removeCentral ? QStringLiteral("1") : QStringLiteral("0"));
}

// Text that gives no usable number becomes 0, and with that limit Transfer stops before its first
// document.
qint32 MaxSizeArgument(const QString& typed) { return RoundTo<qint32>(LeadingNumber(typed)).value_or(0); }

QString MigrationEndMessage(const MigrationOutcome& outcome)
{
    if (outcome.completed) return QStringLiteral("Migration Complete.");
    // An unfinished run that migrated nothing gives an empty text, which the caller has to expect.
    if (outcome.migrated == 0) return QString();
    return QStringLiteral("Migration did not complete: ") + QString::number(outcome.migrated) + QStringLiteral(" of ") +
        QString::number(outcome.selected) + QStringLiteral(" documents were migrated.");
}

} // namespace qf
