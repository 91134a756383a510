// The one way every database file is made: CreateNewDB for a new empty file, and the one sequence
// of schema steps (open exclusively, append each table and its first rows, close) with its error rule.
#pragma once
#include "db/schemas.h"
#include <QString>

namespace qf::db {

// Makes a new, empty, encrypted database file at `path`, in the 16-bit format when `format16Bit`. A file
// already at the path is refused with "The database <path> already exists." and left untouched.
// Creation errors go to ReportError: Retry tries again, Ignore goes on to the final check, Abort
// gives false. True when a file exists at the path afterwards; the new database is closed.
bool CreateNewDB(const QString& path, bool format16Bit);

// For the creators that fix their file's format themselves: creates the file with those options
// under the error rule (no test for an existing file beforehand; the engine refuses one), closes
// it, and is false on Abort or when no file exists at the path afterwards.
bool MakeDatabaseFile(const QString& procedure, const QString& path, bool format16Bit);

// Opens the file at `path` exclusively, appends each table of `schema` in order with its first
// rows right after it, and closes the file. Every step runs under the error rule: Retry repeats
// it, Ignore goes on with the next one, Abort returns false at once and leaves on disk whatever
// was built. True when the last step was reached.
bool BuildSchema(const QString& procedure, const QString& path, const FileSchema& schema);

} // namespace qf::db
