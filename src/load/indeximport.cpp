// The index import frame: cancel armed, field list, append start, source count, progress, old rows
// deleted, INDEXIDs allocated, start table, blocks of 1000 in transactions, rows, progress and stop.
#include "load/indeximport.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/sqltext.h"
#include "db/creators.h"
#include "db/indexpartition.h"
#include "load/importrules.h"
#include "load/registry.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompts.h"
#include <algorithm>

namespace qf {
namespace {

// One import: its state and its steps, each run under the error rule.
class Frame {
public:
    Frame(LoadRun& run, const ImportMember& member, const ImportTarget& target, ImportSource& source, db::FieldTypeCodes& fields,
          qint32& lastSequence)
        : run_(run),
          member_(member),
          target_(target),
          source_(source),
          fields_(fields),
          lastSequence_(lastSequence),
          procedure_(QLatin1String(member.procedure)),
          caption_(QLatin1String(member.caption)),
          skipCaption_(QLatin1String(member.skipCaption ? member.skipCaption : member.caption))
    {}

    ImportOutcome Run(bool append);

private:
    LoadRun& run_;
    const ImportMember& member_;
    const ImportTarget& target_;
    ImportSource& source_;
    db::FieldTypeCodes& fields_;
    qint32& lastSequence_;
    const QString procedure_;
    const QString caption_, skipCaption_; // the progress texts, made once

    FieldCounts counts_;
    bool failed_ = false;
    qint32 committed_ = 0; // the last sequence whose rows are committed
    qint64 documents_ = 0; // m
    qint64 read_ = 0;      // n
    qint32 divisor_ = 1;
    qint32 indexId_ = 0;
    int table_ = 1;
    jet::Database pageDb_, indexDb_;
    jet::Recordset indexRows_, pageRows_;
    std::vector<int> fieldColumns_; // by field k (element 0 unused); -1: the type stores nothing
    std::vector<std::pair<int, jet::Value>> emptyColumns_;
    int indexIdColumn_ = -1, dataGroupColumn_ = -1, typeColumn_ = -1, secureColumn_ = -1, fullTextColumn_ = -1;
    int pageIndexIdColumn_ = -1, pageDataGroupColumn_ = -1, imageListColumn_ = -1;

    // A step under the error rule; false when it was abandoned, which ends the import.
    bool Do(const std::function<void()>& body) { return Outcome(RunStep(procedure_, body)) != StepResult::Aborted; }
    StepResult Outcome(StepResult r)
    {
        if (r == StepResult::Aborted) failed_ = true;
        return r;
    }
    bool Commit();
    bool DeleteOldRows();
    void AllocateIndexIds();
    void ChooseStartTable();
    void OpenTables();
    bool SwitchBlock();
    bool HandleRow();
    void AddPageRow(const QString& pageList);
    void AddIndexRow(const QString& pageText);
    void ShowStatus();
    bool Pace();
    ImportOutcome End();
};

// A commit that fails leaves the block's rows out (the layer rolls them back): the import ends
// there, and the last sequence goes back to the last one committed, so an append loads them again.
bool Frame::Commit()
{
    try {
        jet::CommitTrans();
        committed_ = lastSequence_;
        return true;
    } catch (const QfError& e) {
        failed_ = true;
        lastSequence_ = committed_;
        ReportError(e.number(), e.description());
        return false;
    }
}

// One transaction per table, INDEX<t> before PAGE<t>; the name is matched literally.
bool Frame::DeleteOldRows()
{
    const QString where = QStringLiteral(" WHERE DATAGROUP LIKE ") + SqlLikeName(target_.dataGroup);
    for (int t = 1; t <= 10; ++t) {
        run_.progress.SetStatus(QStringLiteral("Deleting Old Data Group Records - Table ") + QString::number(t) +
                                QStringLiteral(" of 10"));
        run_.progress.Refresh();
        const struct {
            jet::Database* db;
            const char* table;
        } targets[] = {{&indexDb_, "INDEX"}, {&pageDb_, "PAGE"}};
        for (const auto& d : targets) {
            if (!Do([] { jet::BeginTrans(); })) return false;
            if (!Do([&] { d.db->execute(QStringLiteral("DELETE FROM ") + Numbered(d.table, t) + where); })) return false;
            if (!Commit()) return false;
        }
    }
    return true;
}

// Above every INDEXID of the project: of the index tables, and of the page tables too, so that
// page rows left without their index row by a crash never join a later document.
void Frame::AllocateIndexIds()
{
    indexId_ = 0;
    for (int t = 1; t <= 10; ++t) {
        const struct {
            jet::Database* db;
            const char* table;
        } sources[] = {{&indexDb_, "INDEX"}, {&pageDb_, "PAGE"}};
        for (const auto& s : sources) {
            jet::Recordset rs = s.db->openSnapshot(QStringLiteral("SELECT MAX(INDEXID) FROM ") + Numbered(s.table, t));
            if (!rs.noRows() && !rs.field(0).isNull()) indexId_ = std::max(indexId_, qint32(rs.field(0).toInteger()));
        }
    }
}

void Frame::ChooseStartTable()
{
    std::array<qint64, 11> counts{};
    for (int t = 1; t <= 10; ++t)
        counts[size_t(t)] =
            indexDb_.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM INDEX") + QString::number(t)).field(0).toInteger();
    table_ = db::StartTable(counts);
}

// The record sets of the current table, opened only to add rows, and their columns bound.
void Frame::OpenTables()
{
    indexRows_.close();
    pageRows_.close();
    indexRows_ = indexDb_.openAppendOnly(QStringLiteral("SELECT TOP 1 * FROM INDEX") + QString::number(table_));
    pageRows_ = pageDb_.openAppendOnly(QStringLiteral("SELECT TOP 1 * FROM PAGE") + QString::number(table_));
    fieldColumns_.assign(size_t(counts_.total) + 1, -1);
    for (int k = 1; k <= counts_.total; ++k)
        if (ConvertIndexValue(fields_[size_t(k)], QString()))
            fieldColumns_[size_t(k)] = indexRows_.requiredFieldIndex(Numbered("IFIELD", k));
    // A defined field past the end of the list (a film file's lines hold only the leading fields)
    // gets its empty value, which a required column needs.
    emptyColumns_.clear();
    for (int k = counts_.total + 2; k <= kProjectFieldSlots; ++k) {
        const int column = fields_[size_t(k)] > 0 ? indexRows_.fieldIndex(Numbered("IFIELD", k)) : -1;
        if (const auto empty = column >= 0 ? ConvertIndexValue(fields_[size_t(k)], QString()) : std::nullopt)
            emptyColumns_.push_back({column, *empty});
    }
    indexIdColumn_ = indexRows_.requiredFieldIndex(QStringLiteral("INDEXID"));
    dataGroupColumn_ = indexRows_.requiredFieldIndex(QStringLiteral("DATAGROUP"));
    typeColumn_ = indexRows_.requiredFieldIndex(QStringLiteral("TYPE"));
    secureColumn_ = indexRows_.requiredFieldIndex(QStringLiteral("SECURE"));
    fullTextColumn_ = indexRows_.fieldIndex(QStringLiteral("FULLTEXT")); // needed only by a document with text
    pageIndexIdColumn_ = pageRows_.requiredFieldIndex(QStringLiteral("INDEXID"));
    pageDataGroupColumn_ = pageRows_.requiredFieldIndex(QStringLiteral("DATAGROUP"));
    imageListColumn_ = pageRows_.requiredFieldIndex(QStringLiteral("IMAGELIST"));
}

bool Frame::SwitchBlock()
{
    table_ = db::NextTable(table_);
    if (!Commit()) return false;
    return Do([&] { OpenTables(); }) && Do([] { jet::BeginTrans(); });
}

void Frame::AddPageRow(const QString& pageList)
{
    pageRows_.addNew();
    pageRows_.setField(pageIndexIdColumn_, jet::Value::integer(indexId_));
    pageRows_.setField(pageDataGroupColumn_, jet::Value::text(target_.dataGroup));
    pageRows_.setField(imageListColumn_, jet::Value::text(pageList));
    pageRows_.update();
}

void Frame::AddIndexRow(const QString& pageText)
{
    indexRows_.addNew();
    for (int k = 1; k <= counts_.total; ++k) {
        const int column = fieldColumns_[size_t(k)];
        if (column < 0) continue;
        const std::optional<jet::Value>* ahead = k <= counts_.group ? source_.FieldValue(k) : nullptr;
        if (ahead) {
            indexRows_.setField(column, **ahead);
            continue;
        }
        const QString text = k <= counts_.group ? source_.FieldText(k) : QString();
        indexRows_.setField(column, *ConvertIndexValue(fields_[size_t(k)], text, member_.conversion));
    }
    for (const auto& [column, value] : emptyColumns_) indexRows_.setField(column, value);
    indexRows_.setField(indexIdColumn_, jet::Value::integer(indexId_));
    const QString rowGroup = source_.RowDataGroup();
    indexRows_.setField(dataGroupColumn_, jet::Value::text(rowGroup.isEmpty() ? target_.dataGroup : rowGroup));
    indexRows_.setField(typeColumn_, jet::Value::integer(target_.docType));
    indexRows_.setField(secureColumn_, jet::Value::integer(0));
    if (!pageText.isEmpty()) {
        if (fullTextColumn_ < 0) fullTextColumn_ = indexRows_.requiredFieldIndex(QStringLiteral("FULLTEXT"));
        indexRows_.setField(fullTextColumn_, jet::Value::text(pageText));
    }
    indexRows_.update();
}

void Frame::ShowStatus()
{
    const ImportSource::RowNature row = source_.Nature();
    if (!row.showsStatus) return;
    const QString& caption = row.skipped ? skipCaption_ : caption_;
    const qint64 shown = row.position >= 0 ? row.position : read_;
    run_.progress.SetStatus(caption.contains(QLatin1String("%2")) ? caption.arg(shown).arg(documents_) : caption.arg(shown));
    run_.progress.Refresh();
}

// The progress step: the bar moves (unless it stands full), events run, and a stop is read.
bool Frame::Pace()
{
    if (!member_.barStandsFull) {
        const qint64 position = source_.Nature().position;
        const double done = double(position >= 0 ? position : read_) / divisor_;
        run_.progress.SetProgressValue(std::min(done, run_.progress.ProgressMaximum()));
        run_.progress.Refresh();
    }
    run_.progress.LetEventsRun();
    return !run_.StopAsked();
}

// One source row: its INDEXID (a skipped row uses one up too), the block switch, its page row
// before its index row, so that a document never stands in the index without its pages. A row
// that takes no INDEXID (a blank line) writes nothing and, where the member says so, still paces.
bool Frame::HandleRow()
{
    const ImportSource::RowNature row = source_.Nature();
    if (member_.statusBeforeRow && indexId_ % kProgressEvery == 0) ShowStatus();
    if (!row.takesIndexId) return !member_.quietRowsPace || indexId_ % kProgressEvery != 0 || Pace();
    // The last INDEXID a long holds is the last one there is: no document gets a wrapped one.
    if (RunStep(procedure_, [&] { indexId_ = RoundedOrOverflow<qint32>(double(indexId_) + 1); }) != StepResult::Done) {
        failed_ = true;
        return false;
    }
    ++read_;
    if (db::StartsBlock(indexId_) && !SwitchBlock()) return false;
    const QString pageList = source_.PageList();
    if (!pageList.isEmpty()) {
        QString pageText;
        if (source_.HasPageText() && !Do([&] { pageText = source_.PageText(); })) return false;
        StepResult page = StepResult::Done;
        if (member_.pageRows) page = Outcome(RunStep(procedure_, [&] { AddPageRow(pageList); }));
        if (page == StepResult::Aborted) return false;
        if (page == StepResult::Done && !Do([&] { AddIndexRow(pageText); })) return false;
    }
    lastSequence_ = source_.Sequence();
    if (indexId_ % kProgressEvery != 0) return true;
    if (!member_.statusBeforeRow) ShowStatus();
    return Pace();
}

ImportOutcome Frame::End()
{
    // From here on nothing is retried: the block written so far is committed, what is open closed.
    if (jet::InTransaction()) Commit();
    while (jet::InTransaction()) {
        PassOverError([&] { jet::CommitTrans(); });
    }
    indexRows_.close();
    pageRows_.close();
    indexDb_.close();
    pageDb_.close();
    PassOverError([&] { source_.Close(); });
    run_.progress.SetCancelEnabled(false);
    run_.progress.Refresh();
    if (run_.StopAsked()) return ImportOutcome::Cancelled;
    return failed_ ? ImportOutcome::Failed : ImportOutcome::Completed;
}

ImportOutcome Frame::Run(bool append)
{
    run_.progress.SetCancelEnabled(true);
    run_.progress.SetCancelTag(QString());
    run_.progress.Refresh();
    counts_ = CountFieldList(fields_);

    qint32 start = 0;
    if (append && member_.appendStart == AppendStart::LastIdNum)
        start = RoundTo<qint32>(
                    LeadingNumber(GetDataGroupLastIdNum(
                        target_.registeredName.isEmpty() ? target_.dataGroup : target_.registeredName, target_.groupProject)))
                    .value_or(0);
    lastSequence_ = committed_ = start;

    if (!Do([&] { documents_ = source_.Count(start); })) return End();
    if (documents_ == 0 && member_.reportsNoDocuments) {
        QString text = QStringLiteral("There are no documents to load in data group ") + target_.dataGroup;
        if (member_.noDocumentsNamesProject) text += QStringLiteral(", Project # ") + QString::number(target_.groupProject);
        text += QLatin1Char('.');
        if (member_.unattendedReporting && run_.Unattended())
            LogError(procedure_, kUnattendedCheckFailed, text);
        else
            ui::MsgBox(text, ui::vbInformation);
        return End();
    }
    divisor_ = ProgressDivisor(documents_);
    if (member_.barStandsFull) {
        run_.progress.SetProgressRange(0, 100);
        run_.progress.SetProgressValue(100);
    } else {
        run_.progress.SetProgressRange(0, double(float(double(documents_) / divisor_)));
    }

    if (!Do([&] { source_.Open(); })) return End();
    // The source's columns are bound before anything is deleted: a source without them ends the
    // import with the project's documents as they were.
    if (!Do([&] { source_.Bind(start, counts_.group); })) return End();
    // The page file is opened first, so that each block's commit writes it before the index file.
    const QString folder = gCentralDbPath;
    if (!Do([&] { pageDb_ = jet::Database::open(db::ProjectFilePath(folder, QStringLiteral("PAGE"), target_.projectId)); }))
        return End();
    if (!Do([&] { indexDb_ = jet::Database::open(db::ProjectFilePath(folder, QStringLiteral("INDX"), target_.projectId)); }))
        return End();

    const bool deleteOld =
        member_.oldRows == OldRows::DeleteAlways || (member_.oldRows == OldRows::DeleteOnFullLoad && start == 0);
    // A second project of the group loading into the same central project keeps what the first wrote.
    const QString cleaned = QString::number(target_.projectId) + QLatin1Char('|') + target_.dataGroup.toUpper();
    if (deleteOld && !run_.cleanedGroups.contains(cleaned)) {
        // The register stops promising the documents before they go, so that a load stopped or
        // killed during the deletion is followed by one that brings them all back.
        if (member_.appendStart == AppendStart::LastIdNum && !Do([&] { ForgetDataGroupLastIds(target_.dataGroup); }))
            return End();
        if (!DeleteOldRows()) return End();
        run_.cleanedGroups.insert(cleaned);
    }
    if (!Do([&] { AllocateIndexIds(); })) return End();
    if (!Do([&] { ChooseStartTable(); })) return End();
    if (!Do([&] { OpenTables(); })) return End();
    read_ = 0;
    if (!Do([] { jet::BeginTrans(); })) return End();

    // A read that fails is taken up again after the last row handled, so a Retry loads no row twice.
    source_.ConvertAhead(fields_, member_.conversion);
    bool stopped = false;
    Do([&] {
        if (stopped) return;
        source_.Read(lastSequence_, counts_.group, [&] {
            if (HandleRow()) return true;
            stopped = true;
            return false;
        });
    });
    return End();
}

} // namespace

ImportOutcome RunIndexImport(LoadRun& run, const ImportMember& member, const ImportTarget& target, ImportSource& source,
                             db::FieldTypeCodes& fields, bool append, qint32& lastSequence)
{
    return Frame(run, member, target, source, fields, lastSequence).Run(append);
}

} // namespace qf
