// Where the program keeps its workstation files (ZRB.INI, ERRORS.LOG, MIGRATDB.MDB, AUTOLOAD.MDB, QFER):
// QUILLFILE_HOME when set, else the executable's folder when writable, else the user's data folder.
#pragma once
#include <QString>

namespace qf {

// The program folder, ending with the directory separator.
QString ProgramFolder();
// ProgramFolder() + name.
QString ProgramFile(const QString& name);

} // namespace qf
