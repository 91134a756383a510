// What every start does to the central database: read its file-format flag, bring an older one up
// to schema version 5, and make sure every project's index tables carry their later columns.
#pragma once
#include <QString>

namespace qf::db {

// DBINFO.DB16BIT of ZRBSYS.MDB in the central folder `folder` when the table holds a row with a
// value, else True. Reports nothing: a missing file, table or value gives True.
bool ReadDB16BitFlag(const QString& folder);

// Brings ZRBSYS.MDB in the central folder `folder` and every project's INDX<n>.MDB up to version 5, then checks
// DGINFO for LASTIDNUM. False only when the user chose Abort in one of its error boxes.
bool UpgradeSystemDB(const QString& folder);

// Adds SECURELIST and FULLTEXT to INDEX1..INDEX10 of every project's INDX<n>.MDB that lacks them.
// Asks nothing; a project file that cannot be opened or changed is passed over and written to
// the error log, so the next start tries it again.
void EnsureIndexTableColumns(const QString& centralDbPath);

} // namespace qf::db
