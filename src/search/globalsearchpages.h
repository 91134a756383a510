// The global search wizard without its window: its three pages and the moves between them, the
// cleaning of the typed text, and the hand-over that opens a hit project in the main window.
#pragma once
#include "core/session.h"
#include "search/globalsearch.h"
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace qf {

enum class GlobalSearchPage { Projects = 0, Criteria = 1, Results = 2 };

struct GlobalSearchPageInfo {
    GlobalSearchPage page;
    const char* caption; // the window's caption while the page is in view
    const char* frame;   // the caption of the page's frame
};

inline constexpr GlobalSearchPageInfo kGlobalSearchPages[] = {
    {GlobalSearchPage::Projects, "Global Search", "Select at least two projects on which to perform a Global Search"},
    {GlobalSearchPage::Criteria, "Global Search Criteria", "Enter the Global Search Criteria"},
    {GlobalSearchPage::Results, "Global Search Results",
     "The following projects have the requested data.  Select a project to display."},
};

// The typed text as the global search takes it: the criteria boxes' cleaning (CleanCriteriaText:
// apostrophes removed, spaces cut at both ends, upper case) with the asterisks removed as well.
QString CleanGlobalSearchText(const QString& text);

// What Next on the criteria page came to.
enum class CriteriaNext { EmptyText, Declined, NoHits, Hits };

// The current page and the moves of Next and Back; the messages go through the prompt seam. The
// window follows the page (placing, enabling and focusing the controls) and keeps the choices.
class GlobalSearchWizard {
public:
    GlobalSearchPage page() const { return page_; }
    const GlobalSearchPageInfo& pageInfo() const { return kGlobalSearchPages[static_cast<int>(page_)]; }
    bool backEnabled() const { return page_ != GlobalSearchPage::Projects; }

    // Next on the projects page: page 1 follows for at least two chosen projects; fewer are
    // refused with a message.
    bool nextFromProjects(qsizetype chosenProjects);

    // Next on the criteria page. `query.text` is cleaned in place (the window writes it back into
    // its box). An empty text is refused, then the user confirms the search, then the hits are
    // looked for; page 2 follows when there is one, with `hits` filled.
    CriteriaNext nextFromCriteria(GlobalSearchQuery& query, ProjectHits& hits);
    // The same with the hits looked for by `findHits` (the window shows the hourglass meanwhile).
    using HitFinder = std::function<ProjectHits(const GlobalSearchQuery& query)>;
    CriteriaNext nextFromCriteria(GlobalSearchQuery& query, const HitFinder& findHits, ProjectHits& hits);

    // Next on the results page: true when a project is selected (the window then hands over);
    // without one, a message.
    bool nextFromResults(bool projectSelected);

    // Back: from the results page to the criteria page, from there to the projects page.
    void back();

private:
    GlobalSearchPage page_ = GlobalSearchPage::Projects;
};

// The main window's criteria boxes as the hand-over fills them for the opened project: From
// boxes of fields 1 to 25 ([n]) and the full-text box; nullopt for a box that is hidden and keeps
// what it holds. The To boxes are not touched.
struct GlobalCriteriaBoxes {
    std::array<std::optional<QString>, kProjectFieldSlots + 1> from{};
    std::optional<QString> fullText;
};

// "Search All Fields": "*text*" in the box of every defined field but the Boolean ones, which stay
// empty (a text there would read as False, and joined by OR list every False document). "Search
// this Specific Field": every box emptied, then "*text*" in the chosen field's box.
GlobalCriteriaBoxes GlobalSearchCriteria(const GlobalSearchQuery& query, const ProjectRecord& project);

// An item of the main window's project outline.
struct OutlineItem {
    QString text; // " " followed by PROJNAME
    qint32 projId = 0;
};

// The main window's operations that the hand-over runs, in the order it runs them.
struct GlobalSearchHandover {
    std::function<std::vector<OutlineItem>()> showProjectPanel; // ShowPnlProj; the outline it reloaded
    std::function<void(int item)> selectOutlineItem;
    // btnSearchProj Click; true when the criteria panel is then in view with txtIDFrom(0) visible.
    std::function<bool()> openSelectedProject;
    std::function<void(const GlobalCriteriaBoxes&)> fillCriteria;
    std::function<void()> setSearchTypeOr; // cmbSearchType to its entry 1, "OR"
    std::function<void()> runSearch;       // btnSearch Click
};

// Opens the hit project `projId` in the main window and runs the search there; true when it did
// (the wizard is then hidden). A project no longer in the reloaded outline opens nothing, since
// no item of it can be selected.
bool OpenHitProject(const GlobalSearchQuery& query, qint32 projId, const GlobalSearchHandover& mainWindow);

} // namespace qf
