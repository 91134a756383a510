// The jukebox rows of a folder and the project list of the picker, each read for the call only.
#include "load/loadlists.h"
#include "core/errors.h"
#include "core/session.h"
#include "load/loadfiles.h"
#include "load/registry.h"
#include "platform/jet/jet.h"
#include <QDir>
#include <optional>

namespace qf {
namespace {

constexpr int kJukeboxNameWidth = 20;

} // namespace

QString JukeboxRow(const QString& folderName, const QString& loadDate)
{
    // A short name is padded and a long one cut to 20 characters, so the date starts at the same
    // place in each row: "CD12" gets 16 spaces after it. JukeboxRowFolder relies on this width to
    // take the name out again.
    return folderName.leftJustified(kJukeboxNameWidth, QLatin1Char(' '), true) +
        (loadDate.isEmpty() ? QStringLiteral("None") : loadDate);
}

QString JukeboxRowFolder(const QString& row) { return row.left(kJukeboxNameWidth).trimmed(); }

QStringList JukeboxRows(const QString& folder)
{
    QStringList rows;
    const std::optional<QString> host = ListableHostFolder(folder);
    // A folder that cannot be listed gives an empty list, not an error.
    if (!host) return rows;
    // Without QDir::Hidden the listing leaves out the dot-folders, as hidden entries are left out.
    for (const QString& name : QDir(*host).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        rows << JukeboxRow(name, GetDataGroupLoadDate(name));
    return rows;
}

std::vector<LoadProjectEntry> LoadLoadProjectList()
{
    const QString procedure = QStringLiteral("FillLoadProjectList");
    std::vector<LoadProjectEntry> projects;
    // Destruction runs in reverse order, so the recordset goes before the database it was opened
    // from.
    jet::Database db;
    jet::Recordset rs;
    if (RunStep(procedure, [&] { db = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly); }) == StepResult::Aborted)
        return projects;
    if (RunStep(procedure, [&] {
            rs = db.openSnapshot(QStringLiteral("SELECT PROJNAME, PROJID FROM PROJECTSETUP ORDER BY PROJNAME"));
        }) == StepResult::Aborted)
        return projects;
    // Only Aborted returns above; this check keeps the loop off a snapshot that is not open after
    // another result.
    if (!rs.isOpen()) return projects;
    for (; !rs.eof(); rs.moveNext()) {
        // Made anew for each row, so no value of the previous project stays in it. An abort drops
        // this row and returns those before it.
        LoadProjectEntry entry;
        if (RunStep(procedure, [&] {
                entry.name = rs.field(0).toString();
                entry.projId = qint32(rs.field(1).toInteger());
            }) == StepResult::Aborted)
            break;
        projects.push_back(entry);
    }
    return projects;
}

} // namespace qf
