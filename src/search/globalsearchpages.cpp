// The global search wizard's pages and moves, its messages, and the hand-over of a hit project
// to the main window's criteria panel and search.
#include "search/globalsearchpages.h"
#include "core/fieldtype.h"
#include "core/helpers.h"
#include "platform/ui/prompts.h"
#include "search/criteriaterms.h"
#include <algorithm>

namespace qf {
namespace {

void Inform(const char* text) { ui::MsgBox(QLatin1String(text), ui::vbInformation); }

QString Surrounded(const QString& text) { return QLatin1Char('*') + text + QLatin1Char('*'); }

} // namespace

// The asterisks go first so that spaces standing just inside them reach the ends and are cut too:
// "* smith *" becomes " smith " and then "SMITH". Cleaned the other way round, the inner spaces
// would stay in the text.
QString CleanGlobalSearchText(const QString& text) { return CleanCriteriaText(RemoveAll(text, QStringLiteral("*"))); }

bool GlobalSearchWizard::nextFromProjects(qsizetype chosenProjects)
{
    if (chosenProjects < 2) {
        Inform("You must select at least two projects on which to perform a global search.");
        return false;
    }
    page_ = GlobalSearchPage::Criteria;
    return true;
}

CriteriaNext GlobalSearchWizard::nextFromCriteria(GlobalSearchQuery& query, ProjectHits& hits)
{
    return nextFromCriteria(query, FindProjectsWithHits, hits);
}

CriteriaNext GlobalSearchWizard::nextFromCriteria(GlobalSearchQuery& query, const HitFinder& findHits, ProjectHits& hits)
{
    // The caller's query keeps the cleaned text on every way out, also when the user declines. A
    // text of nothing but asterisks and spaces ends up empty here and is refused.
    query.text = CleanGlobalSearchText(query.text);
    if (query.text.isEmpty()) {
        Inform("Please enter a valid search criteria.");
        return CriteriaNext::EmptyText;
    }
    if (ui::MsgBox(QStringLiteral("This search may take anywhere from a few seconds to several minutes.  "
                                  "Are you sure you wish to continue?"),
                   ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return CriteriaNext::Declined;
    hits = findHits(query);
    // The list alone decides the page: a search aborted after it found some projects still leads
    // to the results with those.
    if (hits.hits.empty()) {
        Inform("There were no matching documents.");
        return CriteriaNext::NoHits;
    }
    page_ = GlobalSearchPage::Results;
    return CriteriaNext::Hits;
}

bool GlobalSearchWizard::nextFromResults(bool projectSelected)
{
    if (!projectSelected) Inform("Please select a project to display.");
    return projectSelected;
}

void GlobalSearchWizard::back()
{
    if (page_ == GlobalSearchPage::Results)
        page_ = GlobalSearchPage::Criteria;
    else if (page_ == GlobalSearchPage::Criteria)
        page_ = GlobalSearchPage::Projects;
}

GlobalCriteriaBoxes GlobalSearchCriteria(const GlobalSearchQuery& query, const ProjectRecord& project)
{
    // Boxes start as nullopt, and an empty string is an order to clear. With field 3 chosen,
    // fields 1 to 3 defined and the text SMITH, from[1] and from[2] become "", from[3] becomes
    // "*SMITH*" and from[4] on stay nullopt.
    GlobalCriteriaBoxes boxes;
    const QString pattern = Surrounded(query.text);
    for (int n = 1; n <= kProjectFieldSlots; ++n) {
        const qint16 type = project.gIDType[n];
        if (type <= ftNoField) continue; // no row is shown for a slot without a field
        if (query.specificField)
            boxes.from[n] = n == query.field ? pattern : QString();
        else
            boxes.from[n] = type == ftBoolean ? QString() : pattern;
    }
    if (project.gProjFullText) boxes.fullText = QString();
    return boxes;
}

bool OpenHitProject(const GlobalSearchQuery& query, qint32 projId, const GlobalSearchHandover& mainWindow)
{
    const std::vector<OutlineItem> outline = mainWindow.showProjectPanel();
    const auto item = std::find_if(outline.begin(), outline.end(), [&](const OutlineItem& i) { return i.projId == projId; });
    // Without the project's item the outline keeps its first item selected, and opening that
    // would search a project that was never asked for.
    if (item == outline.end()) return false;
    // The distance from the start is the item's index in the outline just reloaded, so it must not
    // be taken from an earlier list.
    mainWindow.selectOutlineItem(static_cast<int>(item - outline.begin()));
    if (!mainWindow.openSelectedProject()) return false;
    // CurrentProject is read only after the open has succeeded, since the boxes depend on the
    // opened project's field types.
    mainWindow.fillCriteria(GlobalSearchCriteria(query, CurrentProject));
    // The same pattern stands in many boxes for an all-fields search, and a document need match
    // only one of them; joined by AND it would have to match in every box.
    mainWindow.setSearchTypeOr();
    mainWindow.runSearch();
    return true;
}

} // namespace qf
