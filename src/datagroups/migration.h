// Writing the documents tagged for migration into a capture data group: the project found or
// added inside the group with its rows and index table, then each document's pages copied under
// new image numbers, its index row added and its tag removed or marked, within a size limit.
#pragma once
#include <QString>
#include <QtGlobal>

namespace qf {

// What the target dialog lends the writer while it runs.
class MigrationProgress {
public:
    virtual ~MigrationProgress() = default;
    virtual void SetCaption(const QString& text) = 0;  // the window's caption, repainted at once
    virtual void SetSizeText(const QString& text) = 0; // the Current Size box, repainted at once
    virtual void LetEventsRun() = 0;
    virtual bool StopAsked() const = 0; // the user confirmed Stop
};

// The nine arguments of one run.
struct MigrationRequest {
    QString DGLocation{};           // the folder holding DATAGRP.MDB and receiving the group's folder
    bool RemoveFromMigDB = false;   // delete each migrated tag (else mark it migrated)
    bool RemoveFromCentral = false; // delete each migrated document from the central project
    bool ReUseProcessed = false;    // also the tags already marked migrated
    qint32 MaxSizeMB = 0;
    QString ClientID{};
    QString DGNumber{};
    qint32 SourceProjID = 0;
    QString DGProjName{};
};

struct MigrationOutcome {
    bool completed = false; // every selected document was migrated
    int migrated = 0;       // documents written completely
    int selected = 0;       // tags selected for the run
};

// The data group's size in MB as shown and compared: bytes / 1024 / 1024, halves to even.
qint64 SizeInMB(float bytes);
// The eight-character image name of an image number: zero-padded, of a longer number its last eight digits.
QString ImageName(qint32 imageNumber);
// The highest image number an eight-character name can carry.
inline constexpr qint32 kLastImageNumber = 99999999;

// One run. The caller has created DATAGRP.MDB at DGLocation when it was missing and set
// CurrentProject to the source project (for the removal from the central databases).
MigrationOutcome MigrateToDataGroup(const MigrationRequest& request, MigrationProgress& progress);

} // namespace qf
