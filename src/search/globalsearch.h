// The global search's reads: the index fields that all chosen projects share, and which of the
// chosen projects hold a document with the given text that the user may see.
#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace qf {

// A field that every chosen project defines at the same position with the same type and name.
struct CommonField {
    QString name;        // IDNAME<n>
    qint32 position = 0; // n, 1 to 25
    qint16 type = 0;     // IDTYPE<n>
};

struct CommonFieldList {
    bool projectsFound = false;      // false: no chosen project is in PROJECTSETUP
    bool completed = false;          // false: an error was aborted, the list is as far as it got
    std::vector<CommonField> fields; // sorted by name, as the field list shows them
};

// The fields common to the projects of these PROJIDs (the chosen entries in list order): same
// position, same type and the same name compared exactly. Errors go to ReportError.
CommonFieldList FillCommonFieldList(const QList<qint32>& chosenProjects);

// What the criteria page asks for.
struct GlobalSearchQuery {
    QList<qint32> projects;     // PROJIDs of the chosen projects, in list order
    bool specificField = false; // "Search this Specific Field" rather than "Search All Fields"
    qint32 field = 0;           // the common field's position, for a specific field
    QString text;               // the cleaned text (CleanGlobalSearchText)
};

struct ProjectHit {
    QString name;
    qint32 projId = 0;
};

struct ProjectHits {
    bool completed = false;       // false: no chosen project was found, or an error was aborted
    std::vector<ProjectHit> hits; // sorted by name, as the hit list shows them
};

// The chosen projects in which some index row holds the text in the chosen field, or in any of
// the project's fields but its Boolean ones, and which the current user may see as the paged
// search shows rows (SecureListAccess): administrators every row, other users a row whose
// SECURELIST names no level or a level they belong to in that project. A project without a field
// to search holds no hit. Errors go to ReportError; after an Abort the hits found so far are given.
ProjectHits FindProjectsWithHits(const GlobalSearchQuery& query);

} // namespace qf
