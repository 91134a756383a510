// The files a load works with: control files found by a folder listing (letter case ignored, dot-files
// hidden), the folder a control file names and the working copies in the program folder.
#pragma once
#include <QString>
#include <optional>

namespace qf {

// Every control file's name (DATAGRP.MDB, CDSTAMP.MDB, COLDGRP.DAT, DATAGRP.EXT) has 11 characters.
constexpr int kControlFileNameLength = 11;

// The folder of a control file with its separator: the path less its last 11 characters.
QString ControlFileFolder(const QString& controlFile);

// The host path of `folder` when it names a folder that can be listed.
std::optional<QString> ListableHostFolder(const QString& folder);

// True when a listing of the path's folder holds a normal file of the path's name, letter case
// ignored: a hidden file (a dot-file) or a folder of that name does not count, and a folder that
// cannot be listed holds nothing.
bool ListedFile(const QString& path);
// The same for a sub-folder.
bool ListedFolder(const QString& path);

// The path of a working file in the program folder (the copies of control files and databases).
QString WorkingFile(const QString& name);

} // namespace qf
