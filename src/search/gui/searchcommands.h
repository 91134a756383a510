// The search's commands in the main window: one installer registers every handler of the search
// with the command host and serves the criteria panel's, the result grid's and the hit list's events.
#pragma once
#include "core/commandhost.h"
#include "core/session.h"
#include "search/globalsearchpages.h"
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace qf {

class CriteriaPanel;
class ResultsPanel;
class frmGlobalSearch;

// The main window's project outline as the global search uses it.
struct ProjectOutline {
    std::function<std::vector<OutlineItem>()> items; // in outline order
    std::function<void(int item)> select;
    std::function<void()> openSelected; // btnSearchProj Click
};

// What the main window hands the search: its window (the dialogs' owner), the search's two
// panels, the hit list's popup menu (items Show Index Fields and Full Text Pages) with its Full
// Text Pages item, the inner width its layout last found (tScaleWidth) and its outline.
struct SearchParts {
    QWidget* window = nullptr;
    CriteriaPanel* criteria = nullptr;
    ResultsPanel* results = nullptr;
    QMenu* mnuPUHitlist = nullptr;
    QAction* fullTextPagesItem = nullptr; // shown only while full-text words are entered
    std::function<double()> scaleWidth;
    ProjectOutline outline;
};

// Holds what the search keeps between its commands: the project whose view the panels show and
// the global search window. Its handlers are installed as long as it lives.
//
// Display runs the Display command (MainCommand::btnDisplay) of the host, which the viewer
// installs: with index 0 for the grid's current row from its first page, and with a page number
// for the page chosen in the full-text page list.
class SearchCommands : public QObject {
    Q_OBJECT
public:
    SearchCommands(CommandHost& host, const SearchParts& parts);
    ~SearchCommands() override;

    // The commands, as the host runs them.
    void btnSearch_Click();
    void btnMoreDocs_Click();
    void btnGlobalSearch_Click();
    void mnuPUHitlistFullText_Click();
    void SetupSearchPanel();
    void SetupGrid();
    void LoadProjectViewSettings();
    void SaveProjectViewSettings();
    void UnloadGlobalSearch();

private:
    // The next page of the running search into the grid; false when a failure was aborted.
    bool ReadPage();
    void grdSearch_MouseDown(Qt::MouseButton button);
    void grdSearch_KeyPress(QChar typed);
    void ShowHitListMenu();
    bool OpenHitProject(const GlobalSearchQuery& query, qint32 projId);

    CommandHost& host_;
    SearchParts parts_;
    ProjectRecord shownProject_; // the project the panels were built for
    QPointer<frmGlobalSearch> global_;
    std::vector<MainCommand> installed_;
};

// Installs the search's handlers with the host; they stay until the returned object goes.
std::unique_ptr<SearchCommands> InstallSearchCommands(CommandHost& host, const SearchParts& parts);

} // namespace qf
