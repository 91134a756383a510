// Load_OrbiSetQueue and Load_OrbiSetIndexes: the stamp's disc and field definitions, the disc folder
// and its image index checked and copied, the project verified, the rows imported, DGINFO written.
#include "load/orbisetloader.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "load/docsecurity.h"
#include "load/loadfiles.h"
#include "load/registration.h"
#include "load/registry.h"
#include "load/textformats.h"
#include "load/verifyproject.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include "platform/jet/forwardreader.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"

namespace qf {
namespace {

// Loads one disc of a queue: the stamp is copied and its first row read for the disc id, project
// name and field definitions, then the disc's own index is checked and copied, the project
// verified and the rows imported. Load_OrbiSetQueue drives these steps and passes one array of
// field types through the verification to Load_OrbiSetIndexes, which feeds RunIndexImport from an
// ImageIndexSource. Early failures return at once; from the verification on, the failed and
// cancelled flags gather the outcome, so that the working index is still removed before the result
// is settled.
const QString kQueueProcedure = QStringLiteral("Load_OrbiSetQueue");

// Count has to run first: it opens the database and settles the table name that Bind and Read use.
// The count of handled rows is not set back to zero, so one object serves one import.
class ImageIndexSource final : public ImportSource {
public:
    explicit ImageIndexSource(const QString& workPath)
        : workPath_(workPath)
    {}
    qint64 Count(qint32) override
    {
        if (!db_.isOpen()) db_ = jet::Database::open(workPath_, jet::OpenMode::ReadOnly);
        table_ = QStringLiteral("IMAGE_INDEX");
        // The name is matched without regard to case but kept as the database spells it; the space
        // in it is why the queries put the table name in brackets.
        for (const QString& t : db_.tableNames())
            if (t.toUpper() == QLatin1String("IMAGE_INDEX TABLE")) {
                table_ = t;
                break;
            }
        return db_.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM [") + table_ + QLatin1Char(']')).field(0).toInteger();
    }
    void Open() override {}
    // The columns Read takes are looked for on the first row, before the load deletes anything; a
    // table without rows has none to miss.
    void Bind(qint32, int groupCount) override
    {
        jet::forEachRow(db_, QStringLiteral("SELECT ALL * FROM [") + table_ + QLatin1Char(']'), [&](const jet::ForwardRow& r) {
            for (int k = 1; k <= groupCount; ++k) r.requiredFieldIndex(Numbered("F", k) + QStringLiteral("LABEL"));
            r.requiredFieldIndex(QStringLiteral("FILELIST"));
            return false;
        });
    }
    void Read(qint32, int groupCount, const std::function<bool()>& each) override
    {
        // Every row in the order the table yields them; a Retry after a failed read starts over
        // past the rows already handled.
        qint64 row = 0;
        // Fixed before the loop because handled_ grows inside it. If a read breaks off after three
        // rows, the next call has handled = 3, skips rows 0 to 2 and hands on row 3.
        const qint64 handled = handled_;
        bool bound = false;
        jet::forEachRow(db_, QStringLiteral("SELECT ALL * FROM [") + table_ + QLatin1Char(']'), [&](const jet::ForwardRow& r) {
            if (!bound) {
                bound = true;
                columns_.clear();
                for (int k = 1; k <= groupCount; ++k)
                    columns_.push_back(r.requiredFieldIndex(Numbered("F", k) + QStringLiteral("LABEL")));
                fileList_ = r.requiredFieldIndex(QStringLiteral("FILELIST"));
            }
            if (row++ < handled) return true;
            row_ = &r;
            // Counted before each() runs, so Sequence gives 1 for the first row, and a row whose
            // handling throws is not handed out again by a later Read.
            ++handled_;
            const bool go = each();
            row_ = nullptr;
            return go;
        });
    }
    qint32 Sequence() const override { return qint32(handled_); }
    QString FieldText(int k) const override { return row_->field(columns_[size_t(k - 1)]).toString(); }
    QString PageList() const override { return TrimSpaces(row_->field(fileList_).toString()); }
    bool HasPageText() const override { return false; }
    QString PageText() override { return QString(); }
    void Close() override { db_.close(); }

private:
    const QString workPath_;
    jet::Database db_;
    QString table_;
    // The row being handed to each(); FieldText and PageList follow it unchecked, so they may be
    // called only from inside each().
    const jet::ForwardRow* row_ = nullptr;
    // Counted from 0 while fields count from 1: FieldText(1) reads columns_[0], the position of
    // F1LABEL.
    std::vector<int> columns_;
    int fileList_ = -1;
    qint64 handled_ = 0;
};

// A CDID names a sub-folder of the queue folder: one that holds a separator, a drive's colon or a
// step up would name a folder elsewhere.
bool NamesSubFolder(const QString& cdid)
{
    // An empty CDID is refused too, since it would name the queue folder itself. The test for two
    // dots is broad: a name like "A..B" also fails.
    return !cdid.isEmpty() && !cdid.contains(u'/') && !cdid.contains(u'\\') && !cdid.contains(u':') &&
        !cdid.contains(QLatin1String(".."));
}

} // namespace

ImportOutcome Load_OrbiSetIndexes(LoadRun& run, qint32 ProjectId, const QString& WorkPath, db::FieldTypeCodes& FieldTypes,
                                  const QString& DataGroup)
{
    ImageIndexSource source(WorkPath);
    const ImportTarget target{ProjectId, 0, DataGroup, kDiscImageDocument, {}};
    qint32 last = 0;
    return RunIndexImport(run, kOrbiSetImport, target, source, FieldTypes, false, last);
}

qint16 Load_OrbiSetQueue(LoadRun& run, const QString& ControlFile)
{
    run.cleanedGroups.clear(); // each group load deletes a project's old rows once
    LoadProgress& progress = run.progress;
    bool failed = false;
    // True means only that the step was not aborted, not that its body finished. An Abort also
    // sets failed, which stays set to the end.
    const auto Do = [&](const std::function<void()>& body) { return LoadStep(kQueueProcedure, failed, body); };
    const auto Operation = [&](const QString& text) {
        progress.SetOperation(text);
        progress.Refresh();
    };
    const auto Warn = [](const QString& text) {
        ui::MsgBox(text, ui::vbExclamation);
        return autoRunFail;
    };
    if (run.AppendOption == appendOnly &&
        ui::MsgBox(QStringLiteral("Orbi-Set Queues cannot be loaded with the Append Only option.  Continue with load?"),
                   ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return autoRunCancelled;

    progress.SetCancelEnabled(false);
    Operation(QStringLiteral("Copying Orbi-Set Database"));
    const QString stampCopy = WorkingFile(QStringLiteral("CDSTAMP.MDB"));
    const QString indexCopy = WorkingFile(QStringLiteral("INDEX.MDB"));
    QString cdid, projectName;
    FieldTexts names{}, formats{};
    db::FieldTypeCodes types{};
    db::FieldFlags indexed{};
    bool hasRow = false;
    // The old copy goes first, so that a failed copy does not leave an earlier disc's stamp to be
    // read. The chain stops at the first aborted step.
    if (!Do([&] { RemoveFileIfPresent(stampCopy); }) || !Do([&] { CopyFileTo(ControlFile, stampCopy); }) || !Do([&] {
            jet::Database stamp = jet::Database::open(stampCopy, jet::OpenMode::ReadOnly);
            // A stamp has five fields unless its table has a column F10TYPE, in any letter case;
            // then all ten are read.
            int fieldCount = 5;
            const QStringList columns = stamp.fieldNames(QStringLiteral("CDSTAMP"));
            for (qsizetype i = columns.size() - 1; i >= 0; --i)
                if (columns[i].toUpper() == QLatin1String("F10TYPE")) {
                    fieldCount = 10;
                    break;
                }
            jet::Recordset rs = stamp.openSnapshot(QStringLiteral("SELECT ALL *  FROM CDSTAMP"));
            hasRow = !rs.noRows();
            if (!hasRow) return;
            cdid = rs.field(QStringLiteral("CDID")).toString();
            const jet::Value project = rs.field(QStringLiteral("PROJNAME"));
            projectName = AnsiUpper(TrimSpaces(project.isNull() ? QString() : project.toString()));
            // A PROJNAME of "smith" gives the project SMITH; a null or blank one gives the CDID
            // just as it is written, not upper-cased.
            if (projectName.isEmpty()) projectName = cdid;
            // Keeps a null column apart from an empty text: null becomes an invalid QVariant.
            const auto Variant = [](const jet::Value& v) { return v.isNull() ? QVariant() : QVariant(v.toString()); };
            for (int i = 1; i <= fieldCount; ++i) {
                const QString stem = Numbered("F", i);
                const StampField f = StampFieldDefinition(i, Variant(rs.field(stem + QStringLiteral("LABEL"))),
                                                          Variant(rs.field(stem + QStringLiteral("TYPE"))));
                // Slots are numbered from 1 like the stamp's columns; slot 0 keeps its default.
                names[size_t(i)] = f.name;
                types[size_t(i)] = f.type;
                indexed[size_t(i)] = f.indexed;
                formats[size_t(i)] = f.format;
            }
        }))
        return autoRunFail;
    // Also reached when the reading step ended without an Abort before it found a row.
    if (!hasRow) return Warn(QStringLiteral("Error Loading the Orbi-Set Information for ") + ControlFile);
    // The stamp database was local to the step above and is closed by now. The loop ignores the
    // result of Do, but an Abort here still makes the whole load end as failed.
    for (const QString& file : {stampCopy, jet::LockFilePath(stampCopy)}) Do([&] { RemoveFileIfPresent(file); });

    const QString queueFolder = ControlFileFolder(ControlFile);
    const QString discFolder = queueFolder + cdid;
    // The name is tested first, so a refused CDID is not looked up on disk. The folder and index
    // checks come before the project is verified, so a missing disc adds no project.
    if (!NamesSubFolder(cdid) || !ListedFolder(discFolder))
        return Warn(QStringLiteral("Unable to locate directory ") + discFolder + QLatin1Char('.'));
    const QChar separator = queueFolder.endsWith(u'\\') ? u'\\' : u'/';
    const QString discIndex = discFolder + separator + QStringLiteral("INDEX.MDB");
    if (!ListedFile(discIndex))
        return Warn(QStringLiteral("Unable to locate required file to load ") + discIndex + QLatin1Char('.'));
    if (!Do([&] { RemoveFileIfPresent(indexCopy); }) ||
        !Do([&] { CopyFileTo(FileInFolder(discFolder, QStringLiteral("INDEX.MDB")), indexCopy); }))
        return autoRunFail;

    Operation(QStringLiteral("Verifying/Adding Project ") + cdid);
    bool appendOnlyProject = false;
    const qint32 projectId = Load_VerifyAddProj(projectName, appendOnlyProject, names, types, indexed, formats, false);
    QString assocProjs;
    bool cancelled = false;
    if (projectId > 0) {
        Operation(QStringLiteral("Loading CD ") + cdid);
        const ImportOutcome outcome = Load_OrbiSetIndexes(run, projectId, indexCopy, types, cdid);
        cancelled = outcome == ImportOutcome::Cancelled;
        // A failed import does not stop here: security and registration still follow, and only the
        // returned code tells of the failure. A cancelled one skips both.
        if (outcome == ImportOutcome::Failed) failed = true;
        if (!cancelled) {
            assocProjs = CommaIdEntry(projectId);
            Operation(QStringLiteral("Performing Document Security"));
            if (!Load_PerformDocSec(run, projectId, cdid)) failed = true;
        }
    }
    progress.SetStatus(QString());
    progress.SetProgressValue(0);
    progress.Refresh();
    for (const QString& file : {indexCopy, jet::LockFilePath(indexCopy)}) Do([&] { RemoveFileIfPresent(file); });
    // The text doubles as a flag: it is filled, as ",7," for project 7, only when there was a
    // project and the import was not cancelled.
    if (!assocProjs.isEmpty()) {
        // The path stored is the queue folder, not the disc's own; the disc is found by adding the
        // group name, its CDID.
        const DataGroupRow row{cdid, assocProjs, queueFolder, dgtypeOrbiSet, LoadDateText(false), QString()};
        if (!RegisterDataGroup(run, kQueueProcedure, row, kNoRowShort)) failed = true;
    }
    // Cancel is tested first, so it outranks a failure noted along the way.
    if (cancelled) return autoRunCancelled;
    return projectId > 0 && !failed ? autoRunSuccess : autoRunFail;
}

} // namespace qf
