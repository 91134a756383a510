// The purge of a registered data group: its documents' rows deleted from the PAGE and INDEX tables
// of each of its projects, then its DGINFO row removed; the film register purged one project at a time.
#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

namespace qf {

// ASSOCPROJS of the group's DGINFO row, trimmed (empty when Null), the name compared literally;
// "ERROR" when there is no such row. Errors go to ReportError; Abort gives the value read so far,
// "ERROR" when nothing was read.
QString GetDataGroupProjects(const QString& name);

// The condition on DATAGROUP that picks exactly the rows a load of the group wrote: DATAGROUP equal
// to the name, and for a COLD group also the name, "-" and digits (its reports). For the film
// register, the film references "@R...". A name that begins another group's name (DG0001 and
// DG00012) never reaches the other group's rows.
QString DataGroupRowsCondition(const QString& name, qint16 dgType);

// Deletes the group's rows from PAGE1 to PAGE10 (INDEX1 to INDEX10) of PAGE<id>.MDB (INDX<id>.MDB)
// in the central folder. Errors go to ReportError: Ignore passes over the table, Abort gives false.
bool PurgeDataGroupPages(const QString& name, qint16 dgType, qint32 projectId);
bool PurgeDataGroupIndexes(const QString& name, qint16 dgType, qint32 projectId);

// Deletes the group's DGINFO row, the name compared literally. No row deleted: "Unable to remove
// data group from system." and false. Errors go to ReportError; Abort gives false.
bool RemoveDataGroup(const QString& name);

// Steps of one purge after its confirmation, each announced through `caption` ("Purging from Page
// Databases...", "Purging from Index Databases...", "Purging from System Database..."): a data
// group's projects from its ASSOCPROJS, or for the film register the one project chosen
// (carProjectId), whose film references alone are deleted and whose register row stays. A project
// whose file is missing is passed over. False when the purge ended before the re-listing (no
// project list: "There was an error obtaining the associated project list."; a failed purge).
bool PurgeDataGroup(const QString& name, qint32 carProjectId, const std::function<void(const QString&)>& caption);

} // namespace qf
