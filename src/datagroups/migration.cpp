// The migration writer: the run's preparation (the group's folder and database, the selected tags,
// the project inside the group) and its document transfer (pages, index rows, counters, size).
#include "datagroups/migration.h"
#include "core/cleardocument.h"
#include "core/errors.h"
#include "core/fieldtype.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "datagroups/capturesetup.h"
#include "db/creators.h"
#include "output/deletedoc.h"
#include "platform/files/paths.h"
#include "platform/files/programfolder.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include "viewer/pagelocation.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace qf {

using namespace qf::ui;

// Carries one migration run from the request to the last document, with a Run object holding the
// open databases, the group's field layout and the running counters. MigrateToDataGroup opens the
// group and the selected tags, then FindOrAddProject loads or creates the project inside the group
// and makes sure of its index table. Only then can Transfer walk the tags, since each document
// needs the project number, the field types and the open index recordset. Counters and size are
// kept in memory and written back to the group for each document that gets a row, so a later run
// continues from them.
qint64 SizeInMB(float bytes) { return static_cast<qint64>(std::nearbyint(bytes / 1024.0f / 1024.0f)); }

// 123 gives "00000123", while 123456789 would give "23456789" and could meet an existing name.
// TransferDocument therefore refuses numbers above kLastImageNumber.
QString ImageName(qint32 imageNumber) { return QString::number(imageNumber).rightJustified(8, QLatin1Char('0')).right(8); }

namespace {

const QString kProcedure = QStringLiteral("MigrateToDataGroup");

QString WithBackslash(const QString& path) { return path.endsWith(QLatin1Char('\\')) ? path : path + QLatin1Char('\\'); }

// A path of the data group's texts as a path of this system.
QString HostPath(const QString& path) { return ResolvePath(path).value_or(ToSlashes(path)); }

// The working state from the preparation to the end of the transfer.
struct Run {
    Run(const MigrationRequest& r, MigrationProgress& p)
        : request(r),
          progress(p)
    {}
    // Held by reference: the caller's request and progress objects must outlive the run.
    const MigrationRequest& request;
    MigrationProgress& progress;
    MigrationOutcome outcome{};
    QString groupFolder; // ends in "\"
    QString groupDbPath;
    jet::Database groupDb;
    jet::Recordset index; // INDEXDB<n>, for adding rows
    jet::Database migrateDb;
    jet::Recordset tags;
    // Slot 0 is unused, so that k matches the column numbers in IDNAME<k> and IDTYPE<k>.
    std::array<QString, kProjectFieldSlots + 1> names{};
    db::FieldTypeCodes types{};
    // The project's PROJID inside the group, not the SourceProjID. It names the INDEXDB<n> table
    // and the IMG<n> folder.
    qint32 number = 0;
    // Both "last" values are numbers already used, so they are raised before each use. For a new
    // project they start from 0 and the first image is 00000001.
    qint32 imageCount = 0, lastImage = 0, lastIndex = 0;
    // Bytes, not MB: starts from the group's stored DGSIZE and grows with every page copied.
    float size = 0;

    // Only Aborted gives false. After another failure the run goes on, which is why results are
    // often checked again after a step.
    bool Step(const std::function<void()>& body) const { return RunStep(kProcedure, body) != StepResult::Aborted; }
    bool OpenGroup();
    bool FindOrAddProject();
    bool AddProject();
    bool EnsureIndexTable();
    void Transfer();
    // One document; false when the run stops inside or after it.
    bool TransferDocument(QString& sourceName, QString& sourcePath);
};

bool Run::OpenGroup()
{
    return Step([&] { groupDb = jet::Database::open(HostPath(groupDbPath)); });
}

bool Run::EnsureIndexTable()
{
    const QString table = QStringLiteral("INDEXDB") + QString::number(number);
    bool present = false;
    if (!Step([&] { present = groupDb.hasTable(table); })) return false;
    if (!present) {
        // The index table is made through its own exclusive connection.
        groupDb.close();
        QStringList fieldNames;
        for (int k = 1; k <= kProjectFieldSlots; ++k) fieldNames << names[k];
        if (!db::CreateDGIndexTable(HostPath(groupDbPath), fieldNames, types, number)) {
            MsgBox(QStringLiteral("Unable to create the Data Group Index table.  Migration Process will be stopped."),
                   vbExclamation);
            return false;
        }
        // The connection closed above is needed again for the append recordset and for all later
        // updates.
        if (!OpenGroup()) return false;
    }
    // The recordset serves only for adding rows and stays open for the whole transfer.
    return Step([&] { index = groupDb.openAppendOnly(QStringLiteral("SELECT TOP 1 * FROM ") + table); });
}

bool Run::FindOrAddProject()
{
    jet::Recordset rs;
    if (!Step([&] {
            rs = groupDb.openSnapshot(QStringLiteral("SELECT * FROM PROJECTSETUP WHERE PROJNAME LIKE ") +
                                      SqlLikeName(request.DGProjName));
        }))
        return false;
    // AddProject ends with EnsureIndexTable itself, so both ways leave the run ready for Transfer.
    if (!rs.isOpen() || rs.noRows()) return AddProject();
    if (!Step([&] {
            // An existing project keeps the names and types stored in the group, not those of the
            // source project, because its index table belongs to that layout.
            for (int k = 1; k <= kProjectFieldSlots; ++k) {
                names[k] = rs.field(QStringLiteral("IDNAME") + QString::number(k)).toString();
                types[k] =
                    static_cast<qint16>(RequiredValue(rs.field(QStringLiteral("IDTYPE") + QString::number(k))).toInteger());
            }
            // Continuing from the stored counters keeps new image names and IDNUM values from
            // repeating those already recorded in the group.
            imageCount = static_cast<qint32>(rs.field(QStringLiteral("IMAGECOUNT")).toInteger());
            lastImage = static_cast<qint32>(rs.field(QStringLiteral("LASTIMAGE")).toInteger());
            lastIndex = static_cast<qint32>(rs.field(QStringLiteral("LASTINDEX")).toInteger());
            number = static_cast<qint32>(rs.field(QStringLiteral("PROJID")).toInteger());
        }))
        return false;
    rs.close();
    // A project whose index table an earlier run failed to make gets it now.
    return EnsureIndexTable();
}

QString FieldFormatOf(qint16 type)
{
    if (IsDateFieldType(type)) return QStringLiteral("mm/dd/yyyy");
    if (type == ftCurrency) return QStringLiteral("Currency");
    if (type == ftBoolean) return QStringLiteral("Yes/No");
    if (type == ftDoubleNumber) return QStringLiteral("General Number");
    // Other types, unused slots among them, get an empty format.
    return QString();
}

bool Run::AddProject()
{
    progress.SetCaption(QStringLiteral("Adding Project to Data Group..."));
    if (!Step([&] {
            // MAX over an empty table still returns one row, holding null, so null counts as 0. An
            // empty group gives number 1; a highest PROJID of 7 gives 8.
            jet::Recordset top = groupDb.openSnapshot(QStringLiteral("SELECT MAX(PROJID) FROM PROJECTSETUP"));
            number = (top.noRows() || top.field(0).isNull() ? 0 : static_cast<qint32>(top.field(0).toInteger())) + 1;
        }))
        return false;
    bool found = false;
    if (!Step([&] {
            jet::Database central = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly);
            jet::Recordset rs = central.openSnapshot(QStringLiteral("SELECT * FROM PROJECTSETUP WHERE PROJID = ") +
                                                     QString::number(request.SourceProjID));
            found = !rs.noRows();
            // Without a row there are no fields to read, so the loop is skipped and the message
            // below ends the run.
            for (int k = 1; found && k <= kProjectFieldSlots; ++k) {
                names[k] = rs.field(QStringLiteral("IDNAME") + QString::number(k)).toString();
                types[k] =
                    static_cast<qint16>(RequiredValue(rs.field(QStringLiteral("IDTYPE") + QString::number(k))).toInteger());
            }
        }))
        return false;
    if (!found) {
        MsgBox(QStringLiteral("The project settings for project ") + request.DGProjName +
                   QStringLiteral(" no longer exist in the system.  Unable to migrate documents."),
               vbExclamation);
        return false;
    }
    if (!Step([&] {
            jet::Recordset rs = groupDb.openAppendOnly(QStringLiteral("SELECT TOP 1 * FROM PROJECTSETUP"));
            rs.addNew();
            rs.setField(QStringLiteral("PROJNAME"), jet::Value::text(request.DGProjName));
            rs.setField(QStringLiteral("PROJID"), jet::Value::integer(number));
            for (const char* counter : {"IMAGECOUNT", "LASTIMAGE", "LASTINDEX", "POSTSTART"})
                rs.setField(QLatin1String(counter), jet::Value::integer(0));
            rs.setField(QStringLiteral("DEPTID"), jet::Value::text(request.ClientID));
            rs.setField(QStringLiteral("PROJNOTES"), jet::Value::text(QString()));
            rs.setField(QStringLiteral("MAXDGSIZE"), jet::Value::integer(600));
            for (int k = 1; k <= kProjectFieldSlots; ++k) {
                const QString n = QString::number(k);
                rs.setField(QStringLiteral("IDNAME") + n, jet::Value::text(names[k]));
                rs.setField(QStringLiteral("IDTYPE") + n, jet::Value::integer(types[k]));
                // Unused slots (type 0 or less) and memo fields are marked as not indexed.
                rs.setField(QStringLiteral("IDINDEXED") + n, jet::Value::boolean(types[k] > 0 && types[k] != ftMemo));
                rs.setField(QStringLiteral("DOUBLEKEY") + n, jet::Value::boolean(false));
                rs.setField(QStringLiteral("AUTOFILL") + n, jet::Value::boolean(true));
            }
            rs.update();
        }))
        return false;
    // The project's second setup row: the formats follow from the field types, while limits and
    // masks start at zero and empty.
    if (!Step([&] {
            jet::Recordset rs = groupDb.openAppendOnly(QStringLiteral("SELECT TOP 1 * FROM LIMITSETUP"));
            rs.addNew();
            rs.setField(QStringLiteral("PROJNAME"), jet::Value::text(request.DGProjName));
            rs.setField(QStringLiteral("DEPTID"), jet::Value::text(request.ClientID));
            for (int k = 1; k <= kProjectFieldSlots; ++k) {
                const QString n = QString::number(k);
                rs.setField(QStringLiteral("FIELDFORMAT") + n, jet::Value::text(FieldFormatOf(types[k])));
                rs.setField(QStringLiteral("IGNOREERRORS") + n, jet::Value::boolean(false));
                for (const char* zero : {"LIMITTYPE", "MINCHARS", "MAXCHARS"})
                    rs.setField(QLatin1String(zero) + n, jet::Value::integer(0));
                rs.setField(QStringLiteral("FIELDMASK") + n, jet::Value::text(QString()));
            }
            rs.update();
        }))
        return false;
    // Runs on the group connection while it is certainly the one opened before; EnsureIndexTable
    // may close and reopen it.
    if (!AddProjectToCaptureSetup(groupDb, request.DGProjName, request.ClientID)) {
        MsgBox(QStringLiteral("Unable to update secondary table information."), vbExclamation);
        return false;
    }
    return EnsureIndexTable();
}

// The tag's page list as page names, eight characters each; the count rounded, halves to even.
QStringList PageNames(const QString& pageList)
{
    // 24 characters give 3 names. 20 characters are 2.5 names and give 2, dropping the last four
    // characters; 28 are 3.5 and give 4, the last name being only four characters long.
    const auto count = static_cast<qsizetype>(std::nearbyint(double(pageList.size()) / 8.0));
    QStringList pages;
    for (qsizetype k = 0; k < count; ++k) pages << pageList.mid(k * 8, 8);
    return pages;
}

// Works in a fixed order: pages copied, index row added, counters and size stored, central
// document removed if asked, and the tag deleted or marked last. A run that stops earlier leaves
// the tag as it was, so the document is selected again next time. If it stops before the counters
// are stored, the copied files stay but their numbers are still free in PROJECTSETUP, and the next
// run uses the same names again.
bool Run::TransferDocument(QString& sourceName, QString& sourcePath)
{
    const QString dataGroup = tags.field(QStringLiteral("DATAGROUP")).toString();
    // The tags come ordered by DATAGROUP and the caller keeps name and path between calls, so the
    // path is looked up only when the group changes.
    if (dataGroup != sourceName) {
        sourceName = dataGroup;
        std::optional<QString> path;
        if (!Step([&] {
                jet::Database central = jet::Database::open(SystemDbFile(), jet::OpenMode::ReadOnly);
                jet::Recordset rs =
                    central.openSnapshot(QStringLiteral("SELECT DGPATH FROM DGINFO WHERE DGNAME LIKE ") + SqlLikeName(dataGroup));
                if (!rs.noRows()) path = WithBackslash(rs.field(0).toString().trimmed());
            }))
            return false;
        // Also reached when the lookup failed without being aborted, since path is then still
        // empty.
        if (!path) {
            MsgBox(QStringLiteral("Unable to locate data group ") + dataGroup +
                       QStringLiteral(" location in the system database.  Migration process will end."),
                   vbExclamation);
            return false;
        }
        sourcePath = *path;
    }
    CurrentDocument.gDocType = static_cast<qint32>(tags.field(QStringLiteral("TYPE")).toInteger());
    ++lastIndex;
    const QString pageList = tags.field(QStringLiteral("IMAGELIST")).toString().trimmed();
    if (pageList.isEmpty()) return true; // the number taken goes to no row; the tag stays
    const QStringList pages = PageNames(pageList);
    // Checked for the whole document before its first page is copied. With lastImage 99999998, one
    // page still fits and two are refused. The sum is made in 64 bits so that it cannot overflow.
    if (qint64(lastImage) + pages.size() > kLastImageNumber) {
        MsgBox(QStringLiteral("The data group has no image numbers left."), vbExclamation);
        return false;
    }
    QString newList;
    for (const QString& page : pages) {
        CurrentDocument.gDocDataGroup = sourceName;
        CurrentDocument.gDocDGPath = sourcePath;
        // Both lookups get only the page name; group, path and type are placed in CurrentDocument
        // first. A negative type selects LocateImageFile.
        const QString located = CurrentDocument.gDocType < 0 ? LocateImageFile(page) : LocateOrbiSetImage(page);
        if (located.isEmpty()) {
            MsgBox(QStringLiteral("Unable to locate image ") + page + QStringLiteral(".TIF in data group ") + sourceName +
                       QLatin1Char('.'),
                   vbInformation);
            return false;
        }
        ++lastImage;
        ++imageCount;
        const QString name = ImageName(lastImage);
        // The first five digits form the sub-folder, so one folder takes at most 1000 images.
        // Image 12345 of project 3 goes to IMG3\00012\00012345.TIF.
        const QString folder = groupFolder + QStringLiteral("IMG") + QString::number(number) + QLatin1Char('\\') + name.left(5);
        const QString copy = folder + QLatin1Char('\\') + name + QStringLiteral(".TIF");
        const QString hostCopy = HostPath(copy);
        if (!Step([&] {
                if (!QDir().mkpath(HostPath(folder))) throw QfError(fileerr::PathNotFound, QStringLiteral("Path not found"));
                // A file an earlier stopped run left at this name is no copy of this page.
                if (QFileInfo::exists(hostCopy) && !QFile::remove(hostCopy))
                    throw QfError(fileerr::PathFileAccess, QStringLiteral("Path/File access error"));
                // QFile::copy does not overwrite, so the removal above has to come first.
                if (!QFile::copy(located, hostCopy))
                    throw QfError(fileerr::PathFileAccess, QStringLiteral("Path/File access error"));
            }))
            return false;
        // A copy error that was not aborted still arrives here; without the file the run must end
        // before an index row names it.
        if (!QFileInfo(hostCopy).isFile()) {
            MsgBox(QStringLiteral("Unable to copy image ") + located + QStringLiteral(" to ") + copy + QLatin1Char('.'),
                   vbExclamation);
            return false;
        }
        size += static_cast<float>(QFileInfo(hostCopy).size());
        // The index row gets the new names in page order, eight characters each without
        // separators, the form PageNames reads.
        newList += name;
    }
    if (!Step([&] {
            index.addNew();
            for (int k = 1; k <= kProjectFieldSlots; ++k) {
                // Unused slots are passed over. Values of types other than memo are cut to 255
                // characters.
                if (types[k] <= 0) continue;
                const QString value = tags.field(QStringLiteral("IFIELD") + QString::number(k)).toString();
                index.setField(QStringLiteral("IFIELD") + QString::number(k),
                               jet::Value::text(types[k] == ftMemo ? value : value.left(255)));
            }
            index.setField(QStringLiteral("IDNUM"), jet::Value::integer(lastIndex));
            index.setField(QStringLiteral("CONVSTATUS"), jet::Value::integer(0));
            index.setField(QStringLiteral("DUPEID"), jet::Value::integer(0));
            index.setField(QStringLiteral("IMAGELIST"), jet::Value::text(newList));
            index.update();
        }))
        return false;
    long changed = 0;
    if (!Step([&] {
            // Stored after each document, so a run that stops later has already recorded the
            // numbers used up to here.
            changed =
                groupDb.execute(QStringLiteral("UPDATE PROJECTSETUP SET IMAGECOUNT = ") + QString::number(imageCount) +
                                QStringLiteral(", LASTIMAGE = ") + QString::number(lastImage) + QStringLiteral(", LASTINDEX = ") +
                                QString::number(lastIndex) + QStringLiteral(" WHERE PROJID = ") + QString::number(number));
        }))
        return false;
    // Catches both an update that matched no row and one that failed without being aborted, as
    // changed is then still 0.
    if (changed < 1) {
        MsgBox(QStringLiteral("Unable to update the last used information in PROJECTSETUP of the data group."), vbExclamation);
        return false;
    }
    changed = 0;
    if (!Step([&] {
            // The size is bound as a parameter, so no number formatting enters the SQL text.
            jet::Query update = groupDb.prepare(QStringLiteral("UPDATE DATAGROUPINFO SET DGSIZE = ?"));
            update.bind(1, jet::Value::number(double(size)));
            changed = update.execute();
        }))
        return false;
    if (changed < 1) {
        MsgBox(QStringLiteral("Unable to update the data group size in DGINFO of the data group."), vbExclamation);
        return false;
    }
    // Comes after the copying, because the pages are read from the source document's own files. It
    // works on the CurrentProject the caller has set.
    if (request.RemoveFromCentral) DeleteDocument(static_cast<qint32>(tags.field(QStringLiteral("INDEXID")).toInteger()));
    if (!Step([&] {
            if (request.RemoveFromMigDB) {
                tags.deleteCurrent();
            } else {
                // A marked tag stays in the table and is selected again only with ReUseProcessed.
                tags.edit();
                tags.setField(QStringLiteral("MIGRATED"), jet::Value::boolean(true));
                tags.update();
            }
        }))
        return false;
    ++outcome.migrated;
    return true;
}

// Stop and the size limit are tested between documents, never inside one, so neither leaves a
// document half written. Each early return leaves completed false; only reaching the end of the
// tags sets it.
void Run::Transfer()
{
    QString sourceName, sourcePath;
    int counter = 0;
    while (!tags.eof()) {
        ++counter;
        progress.SetCaption(QStringLiteral("Migrating Doc ") + QString::number(counter) + QStringLiteral(" of ") +
                            QString::number(outcome.selected));
        // Pending events are handled before the question, so that a click on Stop made during the
        // last document is noticed.
        progress.LetEventsRun();
        if (progress.StopAsked()) return;
        // Compared in rounded MB before the document is added. With a limit of 600, a group of
        // 599.4 MB takes one more document, whatever its size, and one of 599.6 MB counts as 600
        // and ends the run.
        const qint64 mb = SizeInMB(size);
        if (mb >= request.MaxSizeMB) {
            MsgBox(QStringLiteral("The maximum data group size of ") + QString::number(request.MaxSizeMB) +
                       QStringLiteral(" has been exceeded."),
                   vbExclamation);
            return;
        }
        progress.SetSizeText(QString::number(mb));
        if (!TransferDocument(sourceName, sourcePath)) return;
        if (!Step([&] { tags.moveNext(); })) return;
    }
    outcome.completed = true;
}

} // namespace

// The order matters: the group must be open before its size and project are read, and the tags are
// selected before the project is added. Every early return hands back the outcome so far, with
// completed false.
MigrationOutcome MigrateToDataGroup(const MigrationRequest& request, MigrationProgress& progress)
{
    Run run{request, progress};
    const QString location = WithBackslash(request.DGLocation);
    run.groupDbPath = location + QStringLiteral("DATAGRP.MDB");
    // With location D:\DATAGRP\, ClientID AB and DGNumber 0007, the images go below
    // D:\DATAGRP\AB0007\, while the database lies beside that folder.
    run.groupFolder = location + request.ClientID + request.DGNumber + QLatin1Char('\\');
    if (!run.Step([&] {
            const QString folder = HostPath(run.groupFolder);
            // mkdir makes one level only, so the location itself must exist. A folder left from an
            // earlier run is used again.
            if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
                throw QfError(fileerr::PathNotFound, QStringLiteral("Path not found"));
        }))
        return run.outcome;
    if (!run.OpenGroup()) return run.outcome;
    if (!run.Step([&] {
            jet::Recordset rs = run.groupDb.openSnapshot(QStringLiteral("SELECT DGSIZE FROM DATAGROUPINFO"));
            run.size = rs.noRows() ? 0.0f : static_cast<float>(rs.field(0).toDouble());
        }))
        return run.outcome;
    if (!run.Step([&] {
            run.migrateDb = jet::Database::open(ProgramFile(QStringLiteral("MIGRATDB.MDB")));
            // A dynaset, because each tag is deleted or marked through this same recordset. The
            // order by DATAGROUP keeps documents of one source group together, as
            // TransferDocument's path lookup expects.
            run.tags = run.migrateDb.openDynaset(QStringLiteral("SELECT * FROM MIGRATEDB WHERE PROJID = ") +
                                                 QString::number(request.SourceProjID) +
                                                 (request.ReUseProcessed ? QString() : QStringLiteral(" AND MIGRATED = False")) +
                                                 QStringLiteral(" ORDER BY PROJID, DATAGROUP"));
        }))
        return run.outcome;
    // Tested before FindOrAddProject, so a run without documents adds no project to the group.
    if (run.tags.noRows()) {
        MsgBox(QStringLiteral("There are no documents in this project to migrate."), vbInformation);
        return run.outcome;
    }
    if (!run.Step([&] {
            // A dynaset's count is complete only after its last row has been visited; the transfer
            // then needs the first row again.
            run.tags.moveLast();
            run.outcome.selected = static_cast<int>(run.tags.recordCount());
            run.tags.moveFirst();
        }))
        return run.outcome;
    if (!run.FindOrAddProject()) return run.outcome;
    run.Transfer();
    return run.outcome;
}

} // namespace qf
