// The results panel: its controls, the grid's columns for the project opened, a result page put
// into the grid with its sort keys and red rows, the header sort and the moving of field columns.
#include "search/gui/resultspanel.h"
#include "core/commandhost.h"
#include "core/errors.h"
#include "core/gui/formsupport.h"
#include "core/gui/panelcontrols.h"
#include "platform/grid/gui/grid.h"
#include "search/resultrights.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace qf {
namespace {

// Fills the result grid and reads it back, keeping it in step with SearchState.gGridIndx, the
// shared map of its columns. SetupGrid sets the map and headers for a project and has to come
// before ShowPage puts rows under them. SortByHeader reorders the rows, DropColumn moves a column
// in grid and map together, and List and CurrentRowCells hand the cells to the commands as they
// then stand. Row 0 is the header throughout, so data rows begin at 1.
const QColor kSecuredRow(255, 0, 0);

// The cells of grid row `r`, columns 0 to the last.
QStringList RowCells(const grid::Grid& g, int r)
{
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
    return cells;
}

} // namespace

ResultsPanel::ResultsPanel(QWidget* panel, QGroupBox* frame)
{
    grdSearch = Named(new grid::Grid(frame), QStringLiteral("grdSearch"));
    grdSearch->setAccessibleName(frame->title());
    lblHitCount = Named(new QLabel(frame), QStringLiteral("lblHitCount"));
    // Left to itself, Qt guesses whether a label's text is markup; this shows the caption exactly
    // as written.
    lblHitCount->setTextFormat(Qt::PlainText);
    lblHitCount->resize(TwipsSize(frame, 4455, 255));

    const std::pair<QPushButton**, std::pair<const char*, const char*>> buttons[] = {
        {&btnDisplay, {"btnDisplay", "&Display"}},           {&btnMoreDocs, {"btnMoreDocs", "&More Docs."}},
        {&btnPrintList, {"btnPrintList", "&Print List"}},    {&btnDeleteDocs, {"btnDeleteDocs", "&Delete Docs."}},
        {&btnSaveList, {"btnSaveList", "&Save List"}},       {&btnAttachDoc, {"btnAttachDoc", "Atta&ch Doc."}},
        {&btnBatchPrint, {"btnBatchPrint", "&Batch Print"}}, {&btnMigrate, {"btnMigrate", "Migra&te"}},
        {&btnDocSec, {"btnDocSec", "Doc. S&ecurity"}},
    };
    for (const auto& [member, text] : buttons)
        *member = MakePanelButton(panel, QLatin1String(text.first), QString::fromLatin1(text.second));
}

// ---- Columns and pages ----

void ResultsPanel::SetupGrid(const ProjectRecord& project)
{
    // The map is set before the headers are built from it, and List and SortByHeader read the same
    // map later.
    SearchState.gGridIndx = DefaultGridIndx(project);
    SetHeaders(project, SearchState.gGridIndx);
    grdSearch->SetRows(1); // the previous project's results go
    lblHitCount->setText(QStringLiteral("No Documents Found"));
    // The running search belongs to the previous project: there is no further page of it here.
    btnMoreDocs->setEnabled(false);
}

void ResultsPanel::SetHeaders(const ProjectRecord& project, const std::vector<qint16>& gridIndx)
{
    grdSearch->SetFormatString(ResultHeaderLayout(ResultColumns(project, gridIndx)));
}

void ResultsPanel::ShowPage(ResultModel&& page, bool completed)
{
    grid::Grid& g = *grdSearch;
    g.SetRedraw(false);
    g.BeginNewRows(static_cast<int>(page.rows.size()));
    // Only the cells are moved out. The rows themselves stay in page.rows, so their count and red
    // flags still serve the loop below.
    for (ResultRow& row : page.rows) g.AppendRow(std::move(row.cells));
    g.EndRows();
    for (size_t i = 0; i < page.rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        // Colours can be set only once the rows exist. page.rows[2] is grid row 4 - 1 = 3,
        // coloured from column 0 to the last.
        if (page.rows[i].red) g.SetCellForeColor(r, 0, r, g.Cols() - 1, kSecuredRow);
    }
    g.SetRedraw(true);
    g.SetRow(page.currentRow);
    lblHitCount->setText(page.caption);
    // After a failure More Docs keeps the state the previous page gave it.
    if (completed) btnMoreDocs->setEnabled(page.moreRemaining);
}

void ResultsPanel::RemoveSortMarkers()
{
    // Starts at 1 because column 0 never gets a marker: SortByHeader turns it away.
    for (int c = 1; c < grdSearch->Cols(); ++c) grdSearch->SetTextMatrix(0, c, WithoutSortMarker(grdSearch->TextMatrix(0, c)));
}

// ---- Header sort and column moves ----

void ResultsPanel::SortByHeader(int col, const ProjectRecord& project)
{
    grid::Grid& g = *grdSearch;
    const std::vector<ResultColumn> columns = ResultColumns(project, SearchState.gGridIndx);
    // The column has to exist both in the grid and in the list built from the map, as it indexes
    // both below.
    if (col < 1 || col >= g.Cols() || col >= static_cast<int>(columns.size())) return;
    // Read before the markers are removed. A header marked ascending now sorts descending; one
    // that is unmarked or marked descending sorts ascending, so repeated clicks alternate.
    const bool descending = MarkedAscending(g.TextMatrix(0, col));
    ShowHourglass();
    g.SetRedraw(false);
    // Rows equal in the column are ordered by the columns to its right, each compared alike.
    g.SetSortColumns(col, g.Cols() - 1);
    g.Sort(SortModeFor(columns[static_cast<size_t>(col)].order, descending));
    // Clearing every marker first leaves the mark on the column just sorted and no other.
    RemoveSortMarkers();
    g.SetTextMatrix(0, col, WithSortMarker(g.TextMatrix(0, col), descending));
    g.SetRedraw(true);
    ShowDefaultPointer();
}

void ResultsPanel::StartColumnDrag(int col)
{
    // The grid's tag carries the column's number until DropColumn reads it, so it is set before
    // the drag starts.
    grdSearch->SetTag(QString::number(col));
    grdSearch->Drag();
}

void ResultsPanel::DropColumn()
{
    const int from = grdSearch->Tag().toInt();
    // Cleared whether or not the move goes through, so no later drop reuses this column. An empty
    // tag reads as column 0.
    grdSearch->SetTag(QString());
    const int to = grdSearch->MouseCol();
    const std::optional<std::vector<qint16>> map = DroppedColumnMap(SearchState.gGridIndx, from, to, grdSearch->Cols());
    // Without a new map nothing moves, and the grid and the shared map stay as they were.
    if (!map) return;
    grdSearch->MoveColumn(from, to);
    // Has to follow the grid's move at once. If the two differed, SortByHeader would take another
    // column's sort order and List would pair the cells with the wrong map.
    SearchState.gGridIndx = *map;
}

// ---- What the commands read ----

ResultList ResultsPanel::List() const
{
    const grid::Grid& g = *grdSearch;
    ResultList list;
    // The header is left out, so list.rows[0] is grid row 1. currentRow below keeps the grid's
    // numbering: a current row of 3 means list.rows[2].
    for (int r = 1; r < g.Rows(); ++r) list.rows.push_back({RowCells(g, r), g.IsSelected(r)});
    list.gridIndx = SearchState.gGridIndx;
    list.currentRow = g.Row();
    return list;
}

std::optional<QStringList> ResultsPanel::CurrentRowCells() const
{
    const int r = grdSearch->Row();
    // Row 0 is the header and anything lower no row at all, so neither gives cells;
    // ShowIndexFields then opens no window.
    if (r < 1) return std::nullopt;
    return RowCells(*grdSearch, r);
}

std::vector<qint32> ResultsPanel::ColumnWidths() const
{
    std::vector<qint32> widths;
    widths.reserve(static_cast<size_t>(grdSearch->Cols()));
    for (int c = 0; c < grdSearch->Cols(); ++c) widths.push_back(grdSearch->ColWidth(c));
    return widths;
}

void ResultsPanel::SetColumnWidths(const std::vector<qint32>& twips)
{
    // A width's position is its column number, so what ColumnWidths returned can be passed back as
    // it is. Columns beyond the end of a shorter vector keep their width.
    for (size_t c = 0; c < twips.size(); ++c) grdSearch->SetColWidth(static_cast<int>(c), twips[c]);
}

// Null for any other panel, as this part has no button to offer there; FocusControl answers in the
// same way.
QPushButton* ResultsPanel::DefaultButton(int panel) const { return panel == panelResults ? btnDisplay : nullptr; }

QWidget* ResultsPanel::FocusControl(int panel) const { return panel == panelResults ? grdSearch : nullptr; }

void ResultsPanel::ApplyRights(const QString& rights, bool admin, const Enabler& enable)
{
    const ResultButtonRights r = RightsButtonStates(rights, admin);
    const std::pair<QPushButton*, bool> buttons[] = {
        {btnDeleteDocs, r.btnDeleteDocs}, {btnAttachDoc, r.btnAttachDoc}, {btnBatchPrint, r.btnBatchPrint},
        {btnMigrate, r.btnMigrate},       {btnDocSec, r.btnDocSec},
    };
    // Each button gets a PassOverError of its own, so an error passed over for one does not keep
    // the loop from the rest.
    for (const auto& [button, on] : buttons) PassOverError([&] { enable(button, on); });
}

std::vector<PartButton> ResultsPanel::CommandButtons() const
{
    using R = PartButton::Rule;
    // The five buttons under R::Rights are the same five that ApplyRights sets, so a button that
    // changes its rule has to change there too.
    return {
        {btnDisplay, MainCommand::btnDisplay, R::Ready},        {btnMoreDocs, MainCommand::btnMoreDocs, R::Ready},
        {btnPrintList, MainCommand::btnPrintList, R::Ready},    {btnSaveList, MainCommand::btnSaveList, R::Ready},
        {btnDeleteDocs, MainCommand::btnDeleteDocs, R::Rights}, {btnAttachDoc, MainCommand::btnAttachDoc, R::Rights},
        {btnBatchPrint, MainCommand::btnBatchPrint, R::Rights}, {btnMigrate, MainCommand::btnMigrate, R::Rights},
        {btnDocSec, MainCommand::btnDocSec, R::Rights},
    };
}

void ResultsPanel::WatchActivity(const std::function<void()>& activity)
{
    // A braced list needs signals of one pointer type, so KeyPress, which carries a character, is
    // connected apart. With grdSearch as the context, the connections end when the grid is
    // destroyed.
    for (auto signal : {&grid::Grid::DblClick, &grid::Grid::MouseMove, &grid::Grid::DragDrop})
        QObject::connect(grdSearch, signal, grdSearch, activity);
    QObject::connect(grdSearch, &grid::Grid::KeyPress, grdSearch, activity);
    QObject::connect(grdSearch, &grid::Grid::MouseDown, grdSearch, activity);
}

} // namespace qf
