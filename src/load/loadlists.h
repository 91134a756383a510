// What the load's windows list: the jukebox folders with the dates their data groups were last
// loaded, and every project of the central database for the project picker.
#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace qf {

// A jukebox row: the folder's name padded with spaces to 20 characters and cut to 20, then the
// data group's load date ("mm/dd/yyyy"), or "None" when it was never loaded.
QString JukeboxRow(const QString& folderName, const QString& loadDate);

// The rows of the sub-folders of the jukebox folder `folder` (hidden dot-folders left out), each
// looked up under its name in DGINFO; none when the folder cannot be listed.
QStringList JukeboxRows(const QString& folder);

// The folder name a jukebox row starts with.
QString JukeboxRowFolder(const QString& row);

struct LoadProjectEntry {
    QString name;
    qint32 projId = 0;
};

// Every project of PROJECTSETUP in PROJNAME order. Errors go to ReportError under
// "FillLoadProjectList": Abort gives the projects read so far.
std::vector<LoadProjectEntry> LoadLoadProjectList();

} // namespace qf
