// The search view a workstation remembers per project (Search Type, Sort By field, column order
// and widths of the result grid) in the project's section of ZRB.INI, read and written as a value.
#pragma once
#include "core/session.h"
#include <QtGlobal>
#include <optional>
#include <vector>

namespace qf {

struct ProjectViewState {
    qint16 searchType = 0;           // the Search Type selection: 0 "AND", 1 "OR"
    qint16 sortField = 0;            // the field number of the Sort By selection; 0: no selection
    std::vector<qint16> gridIndx{0}; // the column map: element c the field shown in grid column c
    std::vector<qint32> colWidths;   // twips, grid columns 0 (the hidden id, always 0) to n + 1
};

// The saved view of `project` for a grid set up with the map `gridIndx` (n = its elements from 1)
// and a Sort By list holding `sortByFields` (field numbers in list order). The stored column order
// is taken only when its n entries name n different fields the project defines; otherwise
// `gridIndx` stays. Widths: above 100 as stored, above 0 up to 100 become 360, anything else 2000.
// nullopt for a project without a name.
std::optional<ProjectViewState> LoadProjectViewSettings(const ProjectRecord& project, const std::vector<qint16>& sortByFields,
                                                        const std::vector<qint16>& gridIndx);

// Writes `view` into the section of `shownProject`, the project whose view the window shows, which
// after a load with load rules is not the one in CurrentProject. Nothing is written when either
// has no name: the paths that close the project (log-off, the administration windows) empty
// CurrentProject first. SORTBY is written only for a selection.
void SaveProjectViewSettings(const ProjectRecord& shownProject, const ProjectViewState& view);

} // namespace qf
