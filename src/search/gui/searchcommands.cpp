// The search's handlers in the main window: opening a project's panels and view, Search and More
// Docs, the grid's mouse and keys, the hit list, the full-text page list and the global search.
#include "search/gui/searchcommands.h"
#include "core/errors.h"
#include "core/gui/formsupport.h"
#include "platform/grid/gui/grid.h"
#include "platform/ui/prompts.h"
#include "search/condition.h"
#include "search/criteriacheck.h"
#include "search/gui/criteriapanel.h"
#include "search/gui/frmFullTextPageList.h"
#include "search/gui/frmGlobalSearch.h"
#include "search/gui/listcommands.h"
#include "search/gui/resultspanel.h"
#include "search/pagedsearch.h"
#include "search/resultgridevents.h"
#include "search/viewsettings.h"
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace qf {

using C = MainCommand;

// Joins the main window's search commands and the result grid's events to the criteria panel, the
// results panel and the search functions. The constructor registers the handlers with the host,
// and the destructor takes them out again. A search goes from the checked criteria boxes to a
// condition kept in SearchState, from which ReadPage fills the grid; More Docs goes on from that
// kept state. Double clicks and keys on the grid run host commands, so they take the same way as
// the buttons. SetupSearchPanel has to run before view settings are saved, since they are saved
// for the project it noted.
SearchCommands::SearchCommands(CommandHost& host, const SearchParts& parts)
    : host_(host),
      parts_(parts)
{
    // The handlers below capture these references and so reach the panels themselves, not a local
    // of the constructor. Both panels must therefore live as long as the handlers are installed.
    CriteriaPanel& criteria = *parts_.criteria;
    ResultsPanel& results = *parts_.results;
    const std::pair<MainCommand, std::function<void()>> handlers[] = {
        {C::ResetSearchPaging, [] { ResetSearchPaging(); }},
        {C::SetupSearchPanel, [this] { SetupSearchPanel(); }},
        {C::SetupGrid, [this] { SetupGrid(); }},
        {C::LoadProjectViewSettings, [this] { LoadProjectViewSettings(); }},
        {C::SaveProjectViewSettings, [this] { SaveProjectViewSettings(); }},
        {C::btnSearch, [this] { btnSearch_Click(); }},
        {C::btnClear, [&criteria] { criteria.btnClear_Click(); }},
        {C::btnMoreDocs, [this] { btnMoreDocs_Click(); }},
        {C::btnPrintList, [&results] { PrintResultList(results); }},
        {C::btnSaveList, [&results] { SaveResultListFile(results); }},
        {C::mnuPUHitlistIndexes, [this, &results] { ShowIndexFields(results, parts_.window); }},
        {C::mnuPUHitlistFullText, [this] { mnuPUHitlistFullText_Click(); }},
        {C::btnGlobalSearch, [this] { btnGlobalSearch_Click(); }},
        {C::UnloadGlobalSearch, [this] { UnloadGlobalSearch(); }},
    };
    for (const auto& [command, handler] : handlers) {
        // Each handler is copied into the lambda because the array ends with the constructor. The
        // index the host passes is dropped: none of these commands uses one.
        host_.SetCommandHandler(command, [handler = handler](int) { handler(); });
        // Noted so that the destructor clears exactly the commands set here.
        installed_.push_back(command);
    }
    // No page has been read: there is no further one.
    results.btnMoreDocs->setEnabled(false);

    grid::Grid* hits = results.grdSearch;
    // Row 0 is the header, so a double click there opens nothing. With `this` as the context, Qt
    // drops the connection when this object goes.
    connect(hits, &grid::Grid::DblClick, this, [this, hits] {
        if (hits->MouseRow() >= 1) host_.RunCommand(C::btnDisplay);
    });
    connect(hits, &grid::Grid::KeyPress, this, &SearchCommands::grdSearch_KeyPress);
    connect(hits, &grid::Grid::MouseDown, this, &SearchCommands::grdSearch_MouseDown);
    connect(hits, &grid::Grid::DragDrop, this, [&results] { results.DropColumn(); });
}

SearchCommands::~SearchCommands()
{
    // The global search window goes first, because its callback calls into this object. The
    // handlers hold `this` as well, so they are emptied before the members are destroyed.
    UnloadGlobalSearch();
    for (MainCommand command : installed_) host_.SetCommandHandler(command, {});
}

// ---- Opening a project, its view settings ----

void SearchCommands::SetupSearchPanel()
{
    // An empty scaleWidth would throw when called, so a width of 0 is passed in its place.
    parts_.criteria->SetupSearchPanel(CurrentProject, parts_.scaleWidth ? parts_.scaleWidth() : 0);
    // A copy, so that later changes to CurrentProject do not reach it.
    shownProject_ = CurrentProject;
}

void SearchCommands::SetupGrid() { parts_.results->SetupGrid(CurrentProject); }

void SearchCommands::LoadProjectViewSettings()
{
    CriteriaPanel& criteria = *parts_.criteria;
    // `qf::` picks the free function; the bare name would find this member. The column map goes in
    // as SetupGrid left it, so the grid has to be set up first.
    const std::optional<ProjectViewState> view =
        qf::LoadProjectViewSettings(CurrentProject, criteria.SortByFields(), SearchState.gGridIndx);
    // Without a stored view the panels stay as their setup left them.
    if (!view) return;
    criteria.cmbSearchType->setCurrentIndex(view->searchType);
    criteria.SelectSortField(view->sortField);
    // The map changes together with the headers. The list commands name the columns through the
    // map, so a header order without it would put values under the wrong field names.
    SearchState.gGridIndx = view->gridIndx;
    parts_.results->SetHeaders(CurrentProject, view->gridIndx);
    parts_.results->SetColumnWidths(view->colWidths);
}

void SearchCommands::SaveProjectViewSettings()
{
    ProjectViewState view;
    // Anything but index 1 is stored as 0, including the -1 of a combo box without a selection.
    view.searchType = parts_.criteria->cmbSearchType->currentIndex() == 1 ? 1 : 0;
    view.sortField = parts_.criteria->SortField();
    view.gridIndx = SearchState.gGridIndx;
    view.colWidths = parts_.results->ColumnWidths();
    // Under the name of the project the panels show, which a load's rules may have taken out of
    // CurrentProject; nothing at all once CurrentProject has been closed.
    qf::SaveProjectViewSettings(shownProject_, view);
}

// ---- Search and More Docs ----

bool SearchCommands::ReadPage()
{
    ResultModel page;
    const bool read = RunSearch(parts_.criteria->SortField(), page);
    // The page is shown after an aborted read too, with `read` false so that More Docs is not
    // offered. Its rows are moved into the grid, so `page` must not be used after this.
    parts_.results->ShowPage(std::move(page), read);
    return read;
}

void SearchCommands::btnSearch_Click()
{
    CriteriaPanel& criteria = *parts_.criteria;
    CriteriaBoxes boxes = criteria.Boxes();
    const CriteriaVerdict verdict = ValidateCriteria(boxes, CurrentProject);
    // The boxes go back to the panel before the verdict is looked at, so whatever the check
    // changed in them shows even when it failed. The condition below is built from the same
    // values.
    criteria.SetBoxes(boxes);
    if (!verdict.passed) {
        // Events still waiting are handled first, so that they cannot move the focus away from the
        // box set next.
        QCoreApplication::processEvents();
        criteria.FocusBox(verdict.row, verdict.inTo);
        return;
    }
    ShowHourglass();
    // Has to come before ReadPage, which would otherwise go on from the cursors of the previous
    // search. From here on each return must also restore the pointer.
    ResetSearchPaging();
    const QString searchType = criteria.cmbSearchType->currentText();
    const std::optional<QString> where = BuildSearchWhere(boxes, searchType, CurrentProject);
    if (!where) {
        // The checks passed, yet no condition could be built: the search is not run, and the error
        // log says why rather than the Search ending without a trace.
        LogError(QStringLiteral("btnSearch_Click"), 0,
                 QStringLiteral("The search criteria could not be made into a search condition (Search Type \"") + searchType +
                     QStringLiteral("\"); no search was run."));
        ShowDefaultPointer();
        return;
    }
    // Kept for More Docs, which reads its pages by this condition even if the boxes have been
    // edited since.
    SearchState.gSearchWhere = *where;
    if (!ReadPage()) {
        ShowDefaultPointer(); // the criteria panel stays in view
        return;
    }
    // The new rows come in the search's own order, so a marker left from a header sort would be
    // wrong.
    parts_.results->RemoveSortMarkers();
    host_.ShowPanel(panelResults);
    ShowDefaultPointer();
}

void SearchCommands::btnMoreDocs_Click()
{
    ShowHourglass();
    // The stored condition and cursors go on; the boxes are not read again.
    if (ReadPage()) parts_.results->RemoveSortMarkers();
    ShowDefaultPointer();
}

// ---- The result grid ----

void SearchCommands::grdSearch_MouseDown(Qt::MouseButton button)
{
    grid::Grid* g = parts_.results->grdSearch;
    // Emptied on every press, before the effect is chosen, so nothing from an earlier press
    // carries over.
    g->SetTag(QString());
    const int col = g->MouseCol();
    switch (GridMouseDownEffect(g->MouseRow(), col, g->Cols(), button == Qt::RightButton)) {
    case GridMouseEffect::None: break;
    case GridMouseEffect::HitListMenu: ShowHitListMenu(); break;
    // This only starts the drag; the move itself happens in DropColumn, when the grid reports the
    // drop.
    case GridMouseEffect::DragColumn: parts_.results->StartColumnDrag(col); break;
    case GridMouseEffect::SortColumn: parts_.results->SortByHeader(col, CurrentProject); break;
    }
}

void SearchCommands::grdSearch_KeyPress(QChar typed)
{
    switch (GridKeyEffectFor(typed)) {
    case GridKeyEffect::None: break;
    case GridKeyEffect::Display: host_.RunCommand(C::btnDisplay); break;
    case GridKeyEffect::ShowIndexFields: host_.RunCommand(C::mnuPUHitlistIndexes); break;
    case GridKeyEffect::FullTextPages: host_.RunCommand(C::mnuPUHitlistFullText); break;
    }
}

void SearchCommands::ShowHitListMenu()
{
    // The menu's commands work on the current row, so without a data row there is no menu.
    if (!parts_.mnuPUHitlist || parts_.results->grdSearch->Row() < 1) return;
    const QLineEdit* words = parts_.criteria->FullTextBox();
    // Words of blanks only count as none, and so does a project without a full-text box.
    if (parts_.fullTextPagesItem) parts_.fullTextPagesItem->setVisible(words && !words->text().trimmed().isEmpty());
    // popup returns at once; the item chosen arrives later as a command of its own.
    parts_.mnuPUHitlist->popup(QCursor::pos());
}

// ---- Full Text Pages ----

void SearchCommands::mnuPUHitlistFullText_Click()
{
    grid::Grid* g = parts_.results->grdSearch;
    const int row = g->Row();
    if (row <= 0) return;
    ShowHourglass();
    // Declared outside the block so that the choice outlasts the dialog, which is destroyed before
    // the viewer is started. It stays 0 when no page is chosen.
    qint32 page = 0;
    {
        frmFullTextPageList list(parts_.window);
        const QLineEdit* box = parts_.criteria->FullTextBox();
        const QString words = box ? box->text() : QString();
        list.setWindowTitle(QStringLiteral("Full Text Search Results for ") + words);
        list.ProjID = CurrentProject.gProjID;
        // Column 0 is hidden and holds the INDEXID.
        list.DocID = g->TextMatrix(row, 0).toInt();
        list.ShowFullTextPages(words);
        list.exec();
        page = list.JumpToPage;
        list.Form_Unload();
    }
    ShowDefaultPointer();
    // The viewer opens the current row's document at the page chosen.
    if (page > 0) host_.RunCommand(C::btnDisplay, page);
}

// ---- Global Search ----

void SearchCommands::btnGlobalSearch_Click()
{
    // Without an outline callback the list is empty, which ends in the same message as a single
    // project.
    const std::vector<OutlineItem> projects = parts_.outline.items ? parts_.outline.items() : std::vector<OutlineItem>{};
    if (projects.size() < 2) {
        ui::MsgBox(QStringLiteral("Global searches must be performed on multiple projects.  Please gain access to "
                                  "those projects first."),
                   ui::vbInformation);
        return;
    }
    ShowHourglass();
    // The window is kept between calls, and projects are added only when it is created. A changed
    // outline shows up once UnloadGlobalSearch has removed the window.
    if (!global_) {
        global_ = new frmGlobalSearch(
            parts_.window, [this](const GlobalSearchQuery& query, qint32 projId) { return OpenHitProject(query, projId); });
        for (const OutlineItem& item : projects) global_->AddProject(item.text, item.projId);
    }
    global_->exec();
    ShowDefaultPointer();
}

bool SearchCommands::OpenHitProject(const GlobalSearchQuery& query, qint32 projId)
{
    CriteriaPanel& criteria = *parts_.criteria;
    // These callbacks capture locals by reference, so they are valid only during the
    // OpenHitProject call at the end.
    GlobalSearchHandover window;
    window.showProjectPanel = [this] {
        host_.ShowPanel(panelProjects);
        return parts_.outline.items();
    };
    window.selectOutlineItem = [this](int item) { parts_.outline.select(item); };
    window.openSelectedProject = [this, &criteria] {
        parts_.outline.openSelected();
        // Looked up after the project is opened, so that it is a box of that project and not of
        // the one before. The open counts as successful only if the search panel is up and this
        // box is shown on it.
        const QLineEdit* first = criteria.txtIDFrom.empty() ? nullptr : criteria.txtIDFrom.front();
        return host_.CurrentPanel() == panelSearch && first && first->isVisibleTo(parts_.window);
    };
    window.fillCriteria = [&criteria](const GlobalCriteriaBoxes& boxes) {
        // The last entry is left out, and the test for empty keeps the unsigned subtraction from
        // wrapping. The boxes count from 0 and the query's fields from 1: with 4 entries, k runs
        // from 0 to 2 and takes from[1] to from[3].
        const size_t fields = criteria.txtIDFrom.empty() ? 0 : criteria.txtIDFrom.size() - 1;
        for (size_t k = 0; k < fields && k < static_cast<size_t>(kProjectFieldSlots); ++k)
            if (boxes.from[k + 1] && criteria.txtIDFrom[k]) criteria.txtIDFrom[k]->setText(*boxes.from[k + 1]);
        // A value that the query lacks leaves the text of its box as it is.
        if (QLineEdit* words = criteria.FullTextBox(); words && boxes.fullText) words->setText(*boxes.fullText);
    };
    window.setSearchTypeOr = [&criteria] { criteria.cmbSearchType->setCurrentIndex(1); };
    window.runSearch = [this] { host_.RunCommand(C::btnSearch); };
    return qf::OpenHitProject(query, projId, window);
}

// Deleting null does nothing, so this may run at any time. The QPointer then reads null, and the
// next global search builds a new window.
void SearchCommands::UnloadGlobalSearch() { delete global_.data(); }

std::unique_ptr<SearchCommands> InstallSearchCommands(CommandHost& host, const SearchParts& parts)
{
    return std::make_unique<SearchCommands>(host, parts);
}

} // namespace qf
