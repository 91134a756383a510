// The search benchmark's data: a project of twenty-five index fields of the row generator's types,
// its central folder and INDX database made by the program's own creators, and the same documents
// in a plain SQLite file of ten tables.
#pragma once
#include "core/session.h"
#include <QString>

namespace qfbench {

inline constexpr qint32 kSearchProjectId = 1;

// The project's definition as the search reads it from CurrentProject: IFIELD1 a text field with
// an automatic trailing wildcard, the others of the generator's column types, dates, amounts and
// Booleans with display formats; IFIELD1 and IFIELD2 indexed.
qf::ProjectRecord searchProject();

// The central folder (ending with the separator) that holds ZRBSYS.MDB and INDX1.MDB.
QString searchCentralFolder();
// The plain SQLite file with the tables INDEX1 to INDEX10.
QString plainSearchFile();

// The index table that a document's row lives in: the importers move on to the next table each
// time INDEXID reaches a multiple of 1000, after INDEX10 back to INDEX1.
int indexTableOf(qint64 indexId);

// Builds both files once per run, benchRowCount() documents each, the plain one on a thread of its
// own meanwhile. Points QUILLFILE_HOME at the run's folder first, so that nothing is written into
// a real program folder.
void ensureSearchFiles();

} // namespace qfbench
