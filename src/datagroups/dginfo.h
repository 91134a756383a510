// One registered data group as its information dialog shows it (kind, location, projects), and
// its relocation to a folder that is proven to hold that very group's control database.
#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qf {

// What the information dialog shows of one DGINFO row.
struct DataGroupDetails {
    QString location{};         // DGPATH trimmed (empty when Null)
    qint16 type = 0;            // DGTYPE
    QStringList projectNames{}; // the names of ASSOCPROJS's projects that still exist, in list order
};

// Reads the group's DGINFO row, its name compared literally (letter case ignored). A missing row
// shows "Unable to locate data group information for data group <name>." and gives false. Errors
// go to ReportError; Abort gives false.
bool ReadDataGroupDetails(const QString& name, DataGroupDetails& details);

// The kind text of a DGTYPE: the product's name for a capture group, the disc publisher's for a
// queue, "Unknown" for every other kind.
QString DataGroupKindText(qint16 dgType);

// PROJNAME of the PROJECTSETUP row with that PROJID; empty when there is none. Errors go to
// ReportError; Abort gives the name read so far.
QString GetProjectName(qint32 projectId);

// Whether the typed location differs from the one loaded, letter case ignored.
bool LocationChanged(const QString& typed, const QString& loaded);

// Registers `newFolder` (ending in "\") as the group's DGPATH when it holds the group's control
// database: CDSTAMP.MDB, else DATAGRP.MDB, found regardless of letter case and opened exclusively
// and read-only, whose first CDID or DGNAME is the name exactly. Refusals show their message;
// every other failure after the file test (the file held open elsewhere, no database of this
// program, the central database) gives false silently, DGINFO unchanged.
bool RelocateDataGroup(const QString& name, const QString& newFolder);

} // namespace qf
