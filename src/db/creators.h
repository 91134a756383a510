// The creators of the program's database files: the central database, a project's page,
// annotation and index databases, the workstation databases, and a data group's database and tables.
#pragma once
#include "db/schemas.h"
#include <QString>
#include <QStringList>

namespace qf::db {

// Each returns true when every step ran to the end (errors the user chose to ignore included) and
// false when the file was not made (or already existed) or the user chose Abort; it leaves no
// database open and deletes nothing.

// ZRBSYS.MDB in `folder` (with or without a trailing separator), in the 16-bit format when
// `format16Bit` (which DBINFO records), at
// schema version 5, with the one account ADMIN whose password is `adminPassword` in the form the
// login compares against (cleaned as typed passwords are); it is stored only as EncodePassword
// gives it.
bool CreateSystemDB(const QString& folder, const QString& adminPassword, bool format16Bit);

// PAGE<n>.MDB, ANNT<n>.MDB and INDX<n>.MDB in the central folder `folder`, in the 16-bit format
// when `format16Bit`.
bool CreatePageDB(const QString& folder, qint32 projectId, bool format16Bit);
bool CreateAnnoteDB(const QString& folder, qint32 projectId, bool format16Bit);
// `types` and `indexed` per slot 1 to 25; the field names are passed by the callers and not read.
bool CreateIndexDB(const QString& folder, qint32 projectId, bool format16Bit, const FieldTypeCodes& types,
                   const QStringList& fieldNames, const FieldFlags& indexed);

// MIGRATDB.MDB and AUTOLOAD.MDB at the full path given, always in the current format.
bool CreateMigrateDB(const QString& path);
bool CreateAutoLoadDB(const QString& path);

// DATAGRP.MDB in `dataGroupFolder`, always in the 16-bit format, with its identity row
// (DGNAME = clientId followed by the four-digit dataGroupNumber).
bool CreateDataGroupDB(const QString& dataGroupFolder, const QString& clientName, const QString& clientId,
                       const QString& dataGroupNumber);
// Appends INDEXDB<projectNumber> to the existing DATAGRP.MDB at `path`, which no other connection
// may hold open. The field names are not read.
bool CreateDGIndexTable(const QString& path, const QStringList& fieldNames, const FieldTypeCodes& types, qint32 projectNumber);

// The full path of a project's file in the central folder `folder`: prefix "PAGE", "ANNT" or
// "INDX"; under the spelling the folder holds it in, when it exists in another letter case.
QString ProjectFilePath(const QString& folder, const QString& prefix, qint32 projectId);

} // namespace qf::db
