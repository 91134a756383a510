// Load_CGIndexes, Load_ExtIndexes and Load_CarIndexes: one line source for the frame, which reads
// its file with the CR line reader, trims each line, passes blank ones by and splits the rest.
#include "load/textimport.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "load/importrules.h"
#include "load/loadfiles.h"
#include "load/textformats.h"
#include "platform/files/fileio.h"
#include <algorithm>

namespace qf {
namespace {

// What one line became.
struct LineRow {
    ImportSource::RowNature nature;
    QStringList values;
    QString pageList;
    QString dataGroup;
    qint32 sequence = 0;
};

enum class TextKind { Cold, External, Film };

// Feeds the import frame one line at a time. Open loads the whole file into lines_, Read walks it
// and has Take fill row_, and the accessors answer from row_ until the next line replaces it. They
// are therefore meant to be asked from within the each() callback, or after Read for the last row.
// Open has to come before Read, which otherwise finds no lines.
class TextLineSource final : public ImportSource {
public:
    TextLineSource(TextKind kind, const QString& path, const db::FieldTypeCodes& fields, qint64 count, int headerLines,
                   bool deleteFile)
        : kind_(kind),
          path_(path),
          count_(count),
          headerLines_(headerLines),
          deleteFile_(deleteFile)
    {
        // Counts on a copy, so the caller's type list stays as it is whatever CountFieldList does
        // to its argument.
        db::FieldTypeCodes counted = fields;
        const FieldCounts c = CountFieldList(counted);
        total_ = c.total;
        group_ = c.group;
    }

    qint64 Count(qint32) override { return count_; }
    void Open() override { lines_ = ReadCrLines(path_); }
    // A line's fields are found by their place, so there is no column to miss.
    void Bind(qint32, int) override {}
    void Read(qint32 start, int, const std::function<bool()>& each) override
    {
        // Only the first call sets the starting point. A later call goes on at next_ and ignores
        // its own start, so a line after which each() returned false is not offered again.
        if (!started_) {
            started_ = true;
            start_ = start;
            // Header lines are passed over here and not counted in lineNumber_: with two of them,
            // the third line of the file is line number 1.
            next_ = headerLines_;
            row_.sequence = start;
        }
        while (next_ < lines_.size()) {
            const QString line = TrimSpaces(lines_[next_++]);
            ++lineNumber_;
            // A refused line leaves the loop just as the end of the file does. The difference is
            // kept in refused_, which Ended reads after the import.
            if (!Take(line)) return;
            if (!each()) return;
        }
    }
    qint32 Sequence() const override { return row_.sequence; }
    // Fields count from 1 and the list from 0. A field the line did not bring gives an empty text.
    QString FieldText(int k) const override { return row_.values.value(k - 1); }
    QString PageList() const override { return row_.pageList; }
    bool HasPageText() const override { return false; }
    QString PageText() override { return QString(); }
    RowNature Nature() const override { return row_.nature; }
    QString RowDataGroup() const override { return row_.dataGroup; }
    void Close() override
    {
        lines_.clear();
        // Does not look at refused_, so a working copy is removed after a malformed line too.
        if (deleteFile_) RemoveFileIfPresent(path_);
    }

    qint32 LinesRead() const { return lineNumber_; }
    bool Refused() const { return refused_; }

private:
    const TextKind kind_;
    const QString path_;
    const qint64 count_;
    const int headerLines_;
    const bool deleteFile_;
    int total_ = 0, group_ = 0;
    QStringList lines_;
    bool started_ = false;
    qint32 start_ = 0;
    qsizetype next_ = 0;
    qint32 lineNumber_ = 0;
    bool refused_ = false;
    LineRow row_;

    // Makes the current row of a line; false when the line's split refused it, which ends the import.
    bool Take(const QString& line)
    {
        // The sequence outlives the reset, so a blank COLD line reports the sequence of the line
        // before it and not 0.
        const qint32 kept = row_.sequence;
        row_ = LineRow{};
        row_.nature.position = lineNumber_;
        row_.sequence = kept;
        if (kind_ == TextKind::External) row_.sequence = lineNumber_;
        if (kind_ == TextKind::External && lineNumber_ <= start_) {
            row_.nature = {false, true, true, lineNumber_};
            return true;
        }
        if (line.isEmpty()) {
            // A blank line still goes to each() as a row and has used up a line number. This keeps
            // the numbers of an external file equal to the places of its lines, which the next
            // append relies on.
            row_.nature = {false, false, kind_ == TextKind::External, lineNumber_};
            return true;
        }
        // With 5 counted fields an external line is split into 6, the last being the path, and a
        // COLD or film line into 7.
        const int extra = kind_ == TextKind::External ? 1 : 2;
        QStringList fields;
        if (!ParseLine(lineNumber_, line, fields, qint16(total_ + extra), IsUnattended())) {
            refused_ = true;
            return false;
        }
        switch (kind_) {
        case TextKind::Cold: {
            const ColdLine cold = ReadColdLine(fields, total_, group_);
            row_.values = cold.values;
            // A blank last field reads as sequence 0, so the case is left before that value
            // replaces the one kept from the line before.
            if (!cold.document) {
                row_.nature.showsStatus = false;
                break;
            }
            row_.sequence = cold.sequence;
            // With a start of 120, sequence 120 is skipped and 121 is taken. The sequence is
            // stored first, so a skipped line moves Sequence() on as well.
            row_.nature.skipped = cold.sequence <= start_;
            if (!row_.nature.skipped) row_.pageList = cold.pageList;
            break;
        }
        case TextKind::External: {
            const ExternalLine ext = ReadExternalLine(fields, total_);
            row_.values = ext.values;
            row_.pageList = ext.path;
            break;
        }
        case TextKind::Film: {
            const FilmLine film = ReadFilmLine(fields, total_);
            row_.values = film.values;
            row_.dataGroup = film.dataGroup;
            row_.pageList = film.dataGroup; // a film reference has no pages; its roll and frame stand for them
            break;
        }
        }
        return true;
    }
};

// A line that its split refused ends the import short of the file's end: the load did not succeed.
ImportOutcome Ended(ImportOutcome outcome, const TextLineSource& source)
{
    return outcome == ImportOutcome::Completed && source.Refused() ? ImportOutcome::Failed : outcome;
}

} // namespace

ImportOutcome Load_CGIndexes(LoadRun& run, qint32 ProjectId, qint32 GroupProject, const QString& WorkPath,
                             db::FieldTypeCodes& FieldTypes, const QString& GroupName, qint32 NumDocs, bool Append,
                             qint32& LastSequence)
{
    TextLineSource source(TextKind::Cold, WorkPath, FieldTypes, NumDocs, 0, true);
    const ImportTarget target{ProjectId, GroupProject, ColdDataGroup(GroupName, GroupProject), kColdTypeBase + GroupProject,
                              GroupName};
    return Ended(RunIndexImport(run, kColdImport, target, source, FieldTypes, Append, LastSequence), source);
}

ImportOutcome Load_ExtIndexes(LoadRun& run, qint32 ProjectId, const QString& WorkPath, db::FieldTypeCodes& FieldTypes,
                              const QString& GroupName, bool Append, qint32& LinesRead)
{
    // The two header lines are the "DG=" and "PROJECT=" lines that ReadExternalHeader takes.
    TextLineSource source(TextKind::External, WorkPath, FieldTypes, 0, 2, true);
    const ImportTarget target{ProjectId, 1, GroupName, kExternalDocument, {}};
    qint32 last = 0;
    const ImportOutcome outcome = RunIndexImport(run, kExternalImport, target, source, FieldTypes, Append, last);
    // The source's count includes the malformed line that stopped it. Taking the larger number
    // keeps the result from falling below the sequence the frame gave back.
    LinesRead = std::max(source.LinesRead(), last);
    return Ended(outcome, source);
}

ImportOutcome Load_CarIndexes(LoadRun& run, const QString& Path, qint32 ProjectId, db::FieldTypeCodes& FieldTypes)
{
    // The last argument is false because this is the caller's file and not a working copy, so
    // Close leaves it in place.
    TextLineSource source(TextKind::Film, Path, FieldTypes, 0, 0, false);
    const ImportTarget target{ProjectId, 0, QString(), kFilmReference, {}};
    qint32 last = 0;
    return Ended(RunIndexImport(run, kCarImport, target, source, FieldTypes, false, last), source);
}

} // namespace qf
