// Reading and writing a project's search view in ZRB.INI: SEARCHTYPE, SORTBY, GRIDINDX<c> and
// COLSIZE<c>, each read with its default and its rule for values out of range.
#include "search/viewsettings.h"
#include "core/helpers.h"
#include "core/ini.h"
#include "core/numbers.h"
#include <set>

namespace qf {
namespace {

// Converts between a project's section of the INI file and a ProjectViewState. Loading reads each
// value as a number with a text default, then checks it against what the project, the grid and the
// Sort By list offer, so that an outdated or damaged entry falls back instead of failing the load.
// Saving writes the same keys from the state. Both directions count grid columns from 1; element 0
// of either vector is never stored.
double ReadNumber(const QString& section, const QString& key, const char* defaultValue)
{
    return LeadingNumber(ReadIni(section, key, QLatin1String(defaultValue)));
}

// A stored column width in twips.
qint32 StoredWidth(double width)
{
    // A width too large for qint32 gives no value and becomes 2000 too.
    if (width > 100) return RoundTo<qint32>(width).value_or(2000);
    if (width > 0) return 360;
    return 2000;
}

// The stored column order, when each of its entries names a different field the project defines.
std::optional<std::vector<qint16>> StoredOrder(const ProjectRecord& project, size_t columns)
{
    std::vector<qint16> order{0};
    std::set<double> seen;
    for (size_t c = 1; c <= columns; ++c) {
        // A missing entry reads as 0 and fails the range test, which has to stand before the cast
        // and the gIDType index. A fraction such as 2.5 fails the comparison with its whole part.
        const double f = ReadNumber(project.gProjName, Numbered("GRIDINDX", c), "0");
        const bool field =
            f >= 1 && f <= kProjectFieldSlots && f == static_cast<int>(f) && project.gIDType[static_cast<size_t>(f)] > 0;
        // One bad or repeated entry discards the whole order: with 4, 7, 4 stored, the third
        // insert fails and the caller keeps its own map.
        if (!field || !seen.insert(f).second) return std::nullopt;
        order.push_back(static_cast<qint16>(f));
    }
    return order;
}

} // namespace

std::optional<ProjectViewState> LoadProjectViewSettings(const ProjectRecord& project, const std::vector<qint16>& sortByFields,
                                                        const std::vector<qint16>& gridIndx)
{
    const QString& section = project.gProjName;
    if (section.isEmpty()) return std::nullopt;
    ProjectViewState view;
    view.searchType = ReadNumber(section, QStringLiteral("SEARCHTYPE"), "0") == 1 ? 1 : 0;

    const double sortBy = ReadNumber(section, QStringLiteral("SORTBY"), "1");
    // Fallback for a SORTBY that is not in the list.
    if (!sortByFields.empty()) view.sortField = sortByFields.front();
    for (const qint16 f : sortByFields)
        if (f == sortBy) {
            view.sortField = f;
            break;
        }

    // Element 0 is no column, so a map of 4 elements gives n = 3. The test for empty keeps size()
    // - 1 from wrapping around.
    const size_t n = gridIndx.empty() ? 0 : gridIndx.size() - 1;
    view.gridIndx = StoredOrder(project, n).value_or(gridIndx.empty() ? std::vector<qint16>{0} : gridIndx);

    // With n = 3 there are five elements: index 0 stays 0, and COLSIZE1 to COLSIZE4 fill the rest.
    view.colWidths.assign(n + 2, 0);
    for (size_t c = 1; c <= n + 1; ++c) view.colWidths[c] = StoredWidth(ReadNumber(section, Numbered("COLSIZE", c), "0"));
    return view;
}

void SaveProjectViewSettings(const ProjectRecord& shownProject, const ProjectViewState& view)
{
    const QString& section = shownProject.gProjName;
    if (section.isEmpty() || CurrentProject.gProjName.isEmpty()) return;
    WriteIni(section, QStringLiteral("SEARCHTYPE"), QString::number(view.searchType));
    if (view.sortField > 0) WriteIni(section, QStringLiteral("SORTBY"), QString::number(view.sortField));
    for (size_t c = 1; c < view.colWidths.size(); ++c)
        WriteIni(section, Numbered("COLSIZE", c), QString::number(view.colWidths[c]));
    for (size_t c = 1; c < view.gridIndx.size(); ++c)
        WriteIni(section, Numbered("GRIDINDX", c), QString::number(view.gridIndx[c]));
}

} // namespace qf
