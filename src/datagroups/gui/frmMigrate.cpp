// The migration list: projects and their tags from MIGRATDB.MDB, the grid filled in tagging order,
// Delete from the last selected row up, Reset, and Migrate through the target window.
#include "datagroups/gui/frmMigrate.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/rights.h"
#include "core/session.h"
#include "datagroups/gui/frmMigDG.h"
#include "datagroups/migratelist.h"
#include "output/gui/gridrows.h"
#include "platform/grid/gui/grid.h"
#include "platform/ui/prompts.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

using namespace qf::ui;

// Lists the projects with tagged documents and shows the tags of the chosen one in a grid whose
// row 0 holds the titles. The constructor fills the project box and the titles; the first rows
// arrive when Form_Activate selects a project. Choosing a project, Reset and Migrate all reload
// the grid through cmbProject_Click, while Delete takes rows out of the grid one by one as their
// entries are deleted. Migrate hands the project to the target window and afterwards reads the
// project list again, since the migration may have changed it.
frmMigrate::frmMigrate(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmMigrate"));
    setWindowTitle(QStringLiteral("Migrate Information"));
    Frame1 = Named(new QGroupBox(QStringLiteral("Information to be Migrated"), this), QStringLiteral("Frame1"));
    auto* projectLabel = new QLabel(QStringLiteral("&Project:"), Frame1);
    cmbProject = Named(new QComboBox(Frame1), QStringLiteral("cmbProject"));
    projectLabel->setBuddy(cmbProject);
    grdMigrate = Named(new grid::Grid(Frame1), QStringLiteral("grdMigrate"));
    grdMigrate->setAccessibleName(Frame1->title());
    auto* top = new QHBoxLayout;
    top->addWidget(projectLabel);
    top->addWidget(cmbProject, 1);
    auto* frame = new QVBoxLayout(Frame1);
    frame->addLayout(top);
    frame->addWidget(grdMigrate, 1);
    btnReset = MakeButton(this, "btnReset", QStringLiteral("&Reset"));
    btnDelete = MakeButton(this, "btnDelete", QStringLiteral("&Delete"));
    btnMigrate = MakeButton(this, "btnMigrate", QStringLiteral("&Migrate"));
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnReset, btnDelete, btnMigrate, btnClose}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    setFixedSize(TwipsSize(this, 8895, 5865));

    // The activated signal comes only from a choice by the user. Code that sets the current index
    // has to call cmbProject_Click itself to load the grid.
    connect(cmbProject, &QComboBox::activated, this, [this] { cmbProject_Click(); });
    connect(grdMigrate, &grid::Grid::MouseDown, this, [this] { grdMigrate_MouseDown(grdMigrate->MouseCol()); });
    connect(btnReset, &QPushButton::clicked, this, &frmMigrate::btnReset_Click);
    connect(btnDelete, &QPushButton::clicked, this, &frmMigrate::btnDelete_Click);
    connect(btnMigrate, &QPushButton::clicked, this, &frmMigrate::btnMigrate_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmMigrate::btnClose_Click);

    // Load.
    CenterForm(this);
    FillMigrateProjectList();
    SetupGrid();
}

void frmMigrate::Form_Activate()
{
    repaint();
    if (cmbProject->count() > 0) {
        cmbProject->setCurrentIndex(0);
        cmbProject_Click();
    }
}

void frmMigrate::FillMigrateProjectList()
{
    cmbProject->clear();
    // The qualified name calls the free function that reads the projects, not this method. The
    // stable sort ignores case and keeps projects whose names differ only in case in the order
    // they were read.
    std::vector<MigrateProject> projects = qf::FillMigrateProjectList();
    std::stable_sort(projects.begin(), projects.end(), [](const MigrateProject& a, const MigrateProject& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    // The id travels with the name as item data, so a selection is resolved by id and equal names
    // do no harm.
    for (const MigrateProject& p : projects) cmbProject->addItem(p.name, p.projId);
}

void frmMigrate::SetupGrid()
{
    QStringList titles;
    // Each title gets a "<" in front and "|" between: titles A and B give "<A|<B". Setting one row
    // leaves just the titles.
    for (const QString& t : MigrationGridTitles()) titles << QLatin1Char('<') + t;
    grdMigrate->SetFormatString(titles.join(QLatin1Char('|')));
    grdMigrate->SetRows(1);
}

// Gives 0 when no project is selected, because the item data is then an invalid variant.
qint32 frmMigrate::SelectedProjectId() const { return cmbProject->currentData().toInt(); }

void frmMigrate::cmbProject_Click()
{
    if (cmbProject->currentIndex() < 0) return;
    // Other handlers call this with the hourglass already showing, so the earlier state is put
    // back at the end rather than the default pointer.
    const bool wasBusy = IsHourglass();
    ShowHourglass();
    // Cutting the grid to its title row drops the previous project's rows before the new ones are
    // appended. Redrawing is off until the columns are sized, so the filling is not drawn row by
    // row.
    grdMigrate->SetRows(1);
    grdMigrate->SetRedraw(false);
    std::vector<QStringList> rows;
    qf::FillMigrationGrid(SelectedProjectId(), rows);
    grdMigrate->BeginRows(static_cast<int>(rows.size()));
    for (const QStringList& r : rows) grdMigrate->AppendRow(r);
    grdMigrate->EndRows();
    // Column 0 is hidden with a width of zero, and sizing starts at column 1 so that it stays
    // hidden.
    grdMigrate->SetColWidth(0, 0);
    grdMigrate->AutoSize(1, grdMigrate->Cols() - 1);
    grdMigrate->SetRedraw(true);
    SetHourglass(wasBusy);
}

void frmMigrate::grdMigrate_MouseDown(int col)
{
    // A grid with fewer than two rows has only its titles and nothing to sort.
    if (col < 0 || col >= grdMigrate->Cols() || grdMigrate->Rows() < 2) return;
    // The columns to the right break ties: with five columns, a press on column 2 sorts by 2, then
    // 3, then 4.
    grdMigrate->SetSortColumns(col, grdMigrate->Cols() - 1);
    grdMigrate->Sort(grid::SortMode::TextNoCaseAscending);
}

void frmMigrate::btnReset_Click()
{
    if (MsgBox(QStringLiteral("Reset all documents in this project?"), vbQuestion | vbYesNo) != vbYes) return;
    ShowHourglass();
    ResetMigrationFlags(SelectedProjectId());
    // Reloads the grid so that it shows the flags as they are after the reset.
    cmbProject_Click();
    ShowDefaultPointer();
}

void frmMigrate::btnDelete_Click()
{
    GridRows rows(*grdMigrate);
    // Row 0 is the title row, so a current row below 1 means that no document row is current.
    if (rows.Rows() < 2 || rows.CurrentRow() < 1) return;
    const int n = SelectedRowCount(rows);
    if (n == 0) {
        MsgBox(QStringLiteral("Please select at least one document to delete."), vbInformation);
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you wish to delete the selected ") + QString::number(n) +
                   QStringLiteral(" documents from the migration database?"),
               vbQuestion | vbYesNo) != vbYes)
        return;
    ShowHourglass();
    // Going from the bottom up keeps the row numbers still to be visited valid: with rows 2 and 4
    // selected, removing 4 leaves 2 in its place, whereas removing 2 first would move 4 to 3.
    for (int r = rows.Rows() - 1; r >= 1; --r) {
        if (!rows.IsSelected(r)) continue;
        // The grid row goes only after its entry has been deleted. A failure ends the loop, so
        // that row and the selected rows above it stay, while those already deleted are gone from
        // both.
        if (!DeleteMigrationEntry(RowIndexId(rows, r))) break;
        rows.RemoveRow(r);
    }
    ShowDefaultPointer();
}

void frmMigrate::btnMigrate_Click()
{
    ShowHourglass();
    // The id is kept from before the dialog, because refilling the project box loses the
    // selection.
    const qint32 projId = SelectedProjectId();
    {
        frmMigDG target(this);
        CurrentProject.gProjName = cmbProject->currentText();
        CurrentProject.gProjID = projId;
        target.SourceProjID = projId;
        target.txtProjName->setText(cmbProject->currentText());
        LoadCurrentUserRights();
        // Comes after the target's constructor has restored the saved options, so a user without
        // the right to delete documents cannot run with a saved check mark for the central
        // removal.
        if (!UserHasRight(rightDeleteDocuments)) {
            target.chkRemoveCent->setChecked(false);
            target.chkRemoveCent->setEnabled(false);
        }
        target.exec();
    }
    repaint();
    FillMigrateProjectList();
    // Looks for the project by id in the new list. If it is gone, the first project is taken
    // instead, and with no project left the window closes.
    int found = -1;
    for (int i = 0; i < cmbProject->count(); ++i)
        if (cmbProject->itemData(i).toInt() == projId) found = i;
    if (found < 0) {
        if (cmbProject->count() == 0) {
            hide();
            return;
        }
        found = 0;
    }
    cmbProject->setCurrentIndex(found);
    cmbProject_Click();
    ShowDefaultPointer();
}

void frmMigrate::btnClose_Click() { hide(); }

void frmMigrate::reject() { btnClose_Click(); }

void frmMigrate::closeEvent(QCloseEvent* event)
{
    event->ignore();
    btnClose_Click();
}

} // namespace qf
