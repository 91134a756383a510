// What the migration target window needs without its widgets: the location rule, an existing
// group's identity, the program folder's QFER files, the MIGRATE settings, the typed values checked
// and the message that ends a run.
#pragma once
#include "datagroups/migration.h"
#include <QString>
#include <optional>

namespace qf {

inline const QString kLocationNotSet = QStringLiteral("<Not Set>");

// A folder ending in "\" made the data group location: when it does not end in "DATAGRP\",
// "DATAGRP" is appended (and created when missing) and a "\" added.
QString DataGroupLocationIn(const QString& folder);
// The stored LOC made a location: one trailing "\" dropped; "<Not Set>" when no such folder exists;
// otherwise DataGroupLocationIn.
QString LocationFromSetting(const QString& stored);

struct DataGroupIdentity {
    QString clientName{}; // DEPTNAME
    QString clientId{};   // DEPTID
    QString number{};     // the last 4 characters of DGNAME
    float size = 0;       // DGSIZE, bytes
};
// The first DATAGROUPINFO row of the database; false, with everything empty, when it has none or
// cannot be read (no message).
bool ReadDataGroupInfo(const QString& databasePath, DataGroupIdentity& identity);

// Copies every ordinary file of the program folder's sub-folder into `target` under its own name,
// replacing one of that name; sub-folders and names beginning with "." are passed over. A missing
// sub-folder copies nothing; the first failure ends the copying without a message.
void CopyProgramSubfolder(const QString& subFolder, const QString& target);

// The data group number as the run uses it: trimmed and upper-cased, then padded on the left with
// zeros to 4 characters when it has another length ("7" 0007, "12345" 2345). None when its
// numeric value is not above 0 or, padded, it holds anything but A to Z and digits.
std::optional<QString> DataGroupNumberOf(const QString& typed);
// Whether a text is fit to be part of a folder name: not empty, A to Z and digits only.
bool IsFolderNamePart(const QString& text);

// The section MIGRATE of ZRB.INI as the window keeps it.
struct MigrateSettings {
    QString location = kLocationNotSet;
    bool remove = false;
    bool reuse = false;
    QString maxSize{}; // empty when the stored value is no size
    bool removeCentral = false;
};
MigrateSettings ReadMigrateSettings();
void WriteMigrateSettings(const MigrateSettings& settings);

// The limit handed to the writer: the numeric value rounded to a whole number, halves to even.
qint32 MaxSizeArgument(const QString& typed);

// The message after a run: "Migration Complete." when every document was migrated; after a stop
// or a failure with documents migrated "Migration did not complete: k of n documents were
// migrated."; with none migrated nothing more than the writer said (empty).
QString MigrationEndMessage(const MigrationOutcome& outcome);

} // namespace qf
