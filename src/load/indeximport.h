// The index import frame shared by every importer: it brings the documents of one source into one
// project's partitioned INDEX and PAGE tables in blocks of 1000 INDEXIDs, each block one transaction.
#pragma once
#include "db/schemas.h"
#include "load/indexvalues.h"
#include "load/loadrun.h"
#include <QString>
#include <functional>
#include <optional>

namespace qf {

// How an import ended.
enum class ImportOutcome {
    Completed, // every source row read, or none to read
    Cancelled, // the Cancel tag was set
    Failed,    // an unexpected error ended it (Abort, or a logged error in an unattended run)
};

// Where the members of the frame differ.
enum class AppendStart { LastIdNum, FirstRow };              // the start of an append
enum class OldRows { DeleteOnFullLoad, DeleteAlways, Keep }; // the data group's old rows
struct ImportMember {
    const char* procedure; // the name its errors are logged under
    AppendStart appendStart;
    OldRows oldRows;              // DeleteOnFullLoad: when the append start is 0
    bool pageRows;                // false: index rows only
    const char* caption;          // the progress text; %1 the documents read, %2 all of them
    bool unattendedReporting;     // false: messages even in an unattended run (interactive only)
    bool noDocumentsNamesProject; // the no-documents message ends with ", Project # " and the number
    ValueConversion conversion;
    bool reportsNoDocuments = true;    // false: the source is not counted first, and an empty one says nothing
    const char* skipCaption = nullptr; // the progress text of a line that the append start skips
    bool statusBeforeRow = false;      // the text shows before the row, keyed to the INDEXID before it
    bool quietRowsPace = false;        // rows that take no INDEXID still reach the progress step
    bool barStandsFull = false;        // the bar stands at 100 of 100 for the whole import
};

// The five members, as the frame runs them. Grouping separators are read as the whole number in
// every member, so that "1,234.5" stores 1234.5 and not the 1 its leading digits make.
inline constexpr ImportMember kCaptureImport{
    "Load_DGIndexes", AppendStart::LastIdNum, OldRows::DeleteOnFullLoad, true, "Document %1 of %2", true, true, {}};
inline constexpr ImportMember kColdImport{.procedure = "Load_CGIndexes",
                                          .appendStart = AppendStart::LastIdNum,
                                          .oldRows = OldRows::DeleteOnFullLoad,
                                          .pageRows = true,
                                          .caption = "Adding Document %1 of %2",
                                          .unattendedReporting = true,
                                          .noDocumentsNamesProject = false,
                                          .conversion = {},
                                          .reportsNoDocuments = false,
                                          .skipCaption = "Skipping Document %1 of %2",
                                          .quietRowsPace = true};
inline constexpr ImportMember kExternalImport{.procedure = "Load_ExtIndexes",
                                              .appendStart = AppendStart::LastIdNum,
                                              .oldRows = OldRows::DeleteOnFullLoad,
                                              .pageRows = true,
                                              .caption = "Adding Document %1",
                                              .unattendedReporting = true,
                                              .noDocumentsNamesProject = false,
                                              .conversion = {},
                                              .reportsNoDocuments = false,
                                              .skipCaption = "Skipping Document %1",
                                              .statusBeforeRow = true,
                                              .quietRowsPace = true,
                                              .barStandsFull = true};
inline constexpr ImportMember kOrbiSetImport{
    "Load_OrbiSetIndexes", AppendStart::FirstRow, OldRows::DeleteAlways, true, "Document %1 of %2", false, false, {}};
inline constexpr ImportMember kCarImport{.procedure = "Load_CarIndexes",
                                         .appendStart = AppendStart::FirstRow,
                                         .oldRows = OldRows::Keep,
                                         .pageRows = false,
                                         .caption = "Document %1",
                                         .unattendedReporting = false,
                                         .noDocumentsNamesProject = false,
                                         .conversion = {},
                                         .reportsNoDocuments = false,
                                         .barStandsFull = true};

// The project and the values every row of the import carries.
struct ImportTarget {
    qint32 projectId = 0;    // the central PROJID: INDX<id>.MDB and PAGE<id>.MDB
    qint32 groupProject = 0; // the project's number in the source: its LastIdList entry
    QString dataGroup;       // DATAGROUP of every row; the value the old rows are found by
    qint32 docType = 0;      // TYPE of every index row
    QString registeredName;  // the DGINFO name whose LastIdList holds the append start; "": dataGroup
};

// What a member reads. The frame calls Count, then Open, then Read, and Close at its end (also
// after an error); the current row's accessors are valid while `each` runs.
class ImportSource {
public:
    virtual ~ImportSource() = default;
    // The number of documents after sequence `start`.
    virtual qint64 Count(qint32 start) = 0;
    // Opens what the source reads besides its rows.
    virtual void Open() = 0;
    // Checks that the rows after `start` have the columns Read takes (`groupCount` fields and the
    // source's own); throws the engine's error for a missing one, before anything is written.
    virtual void Bind(qint32 start, int groupCount) = 0;
    // Reads the documents after `start` in sequence order, `groupCount` fields of each, calling
    // `each` for every one until it returns false.
    virtual void Read(qint32 start, int groupCount, const std::function<bool()>& each) = 0;
    virtual qint32 Sequence() const = 0;        // the current row's sequence number
    virtual QString FieldText(int k) const = 0; // its field k (1 to the group count), Null as ""
    // A source that reads ahead may convert its values there too: the frame gives it the field
    // list and the reading before Read, and takes a value made ahead in place of converting
    // FieldText(k) itself. nullptr: none made.
    virtual void ConvertAhead(const db::FieldTypeCodes& /*fields*/, const ValueConversion& /*how*/) {}
    virtual const std::optional<jet::Value>* FieldValue(int /*k*/) const { return nullptr; }
    virtual QString PageList() const = 0; // its page list, trimmed; empty: no document
    virtual bool HasPageText() const = 0;
    virtual QString PageText() = 0; // its FULLTEXT; "" for none
    // What the current row is to the frame. A text file's blank line takes no INDEXID; neither does
    // a line that an external group's append skips. A line a COLD append skips takes one and writes
    // nothing. `position` is the number the progress shows (the line number), -1 for the rows read.
    struct RowNature {
        bool takesIndexId = true;
        bool skipped = false;
        bool showsStatus = true;
        qint64 position = -1;
    };
    virtual RowNature Nature() const { return {}; }
    // The current row's own DATAGROUP (a film reference's roll and frame); "": the target's.
    virtual QString RowDataGroup() const { return QString(); }
    virtual void Close() = 0;
};

// Runs the frame: imports the source's documents after the append start (from the data group's
// LastIdList when `append` is set and the member appends that way, else from the first), deleting
// the data group's old rows first where the member does, and returns how it ended. `fields` is the
// field list that the project verification left (its counted slots become their absolute values);
// `lastSequence` receives the sequence number of the last row read (the append start when none).
ImportOutcome RunIndexImport(LoadRun& run, const ImportMember& member, const ImportTarget& target, ImportSource& source,
                             db::FieldTypeCodes& fields, bool append, qint32& lastSequence);

} // namespace qf
