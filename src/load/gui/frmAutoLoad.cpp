// frmAutoLoad: the grid of watched folders, Add through the folder dialog (a DATAGRP or ORBISET
// sub-folder cut off), Remove after its question, Close and the close box.
#include "load/gui/frmAutoLoad.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/helpers.h"
#include "load/autoload.h"
#include "platform/files/programfolder.h"
#include "platform/grid/gui/grid.h"
#include "platform/ui/prompts.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// Lets the user keep the list of watched folders, with the stored rows as the only source of what
// the grid shows. The constructor sets up the columns and fills the grid; adding and removing
// change the stored list first and then refill the grid from it, so no row is edited in place. The
// hidden first column carries each row's id, which removal needs. Every way of closing leads to
// the Close handler, which hides the window and so ends its modal display.
frmAutoLoad::frmAutoLoad(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmAutoLoad"));
    setWindowTitle(QStringLiteral("Auto-Load Paths"));
    Frame1 = Named(new QGroupBox(QStringLiteral("Auto-Load Paths"), this), QStringLiteral("Frame1"));
    grdAuto = Named(new grid::Grid(Frame1), QStringLiteral("grdAuto"));
    grdAuto->setAccessibleName(Frame1->title());
    btnAdd = MakeButton(Frame1, "btnAdd", QStringLiteral("&Add"));
    btnRemove = MakeButton(Frame1, "btnRemove", QStringLiteral("&Remove"));
    auto* frameButtons = new QHBoxLayout;
    frameButtons->addStretch();
    frameButtons->addWidget(btnAdd);
    frameButtons->addWidget(btnRemove);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(grdAuto);
    frameLayout->addLayout(frameButtons);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    setFixedSize(TwipsSize(this, 7800, 4200));

    connect(btnAdd, &QPushButton::clicked, this, &frmAutoLoad::btnAdd_Click);
    connect(btnRemove, &QPushButton::clicked, this, &frmAutoLoad::btnRemove_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmAutoLoad::btnClose_Click);

    // Load.
    CenterForm(this);
    SetupGrid();
    FillAutoLoadGrid(*this);
}

void frmAutoLoad::SetupGrid()
{
    grdAuto->SetFormatString(QStringLiteral("< |<Path|<Last Run|<Results"));
    // Width 0 hides the id column, yet its text stays readable through TextMatrix, which
    // btnRemove_Click relies on.
    grdAuto->SetColWidth(0, 0);
    grdAuto->SetColWidth(1, 3000);
    grdAuto->SetColWidth(2, 2000);
}

void frmAutoLoad::btnAdd_Click()
{
    // A cancelled dialog ends the handler silently.
    const std::optional<QString> chosen =
        ui::prompts().chooseFolder({QStringLiteral("Add New Path"), AddTrailingBackslash(ProgramFolder())});
    if (!chosen || chosen->isEmpty()) return;
    HourglassScope busy;
    AddAutoLoadPath(WatchedFolderOf(AddTrailingBackslash(*chosen)));
    FillAutoLoadGrid(*this);
}

void frmAutoLoad::btnRemove_Click()
{
    const int row = grdAuto->Row();
    // Row 0 is the heading row, so a current row below 1 means that no folder is selected.
    if (row < 1) {
        ui::MsgBox(QStringLiteral("Please select a path to remove from the list."), ui::vbInformation);
        grdAuto->setFocus();
        return;
    }
    const QString question = QStringLiteral("Remove ") + grdAuto->TextMatrix(row, 1) + QStringLiteral(" from the list?");
    // The second button, No, is the default, so pressing Enter at once removes nothing.
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) != ui::vbYes) return;
    HourglassScope busy;
    // The entry is removed by the id in hidden column 0, not by its path or its place in the grid.
    RemoveAutoLoadPath(grdAuto->TextMatrix(row, 0).toInt());
    FillAutoLoadGrid(*this);
}

void frmAutoLoad::btnClose_Click() { hide(); }

void frmAutoLoad::reject() { btnClose_Click(); }

void frmAutoLoad::closeEvent(QCloseEvent* event)
{
    // The event is refused so that Qt does not close the window itself; the Close handler hides it
    // instead.
    event->ignore();
    btnClose_Click();
}

void FillAutoLoadGrid(frmAutoLoad& window)
{
    grid::Grid* grid = window.grdAuto;
    // Cutting the grid to its heading row drops the old rows, so a refill never doubles them.
    grid->SetRows(1);
    // Drawing is held back until the last row is in, so the grid is not redrawn for each one.
    grid->SetRedraw(false);
    for (const QString& row : ReadAutoLoadRows()) grid->AddItem(row);
    grid->SetRedraw(true);
    // With no folders only the heading row exists, and there is no data row to make current.
    if (grid->Rows() > 1) grid->SetRow(1);
}

void ShowAutoLoadPaths(QWidget* owner)
{
    frmAutoLoad window(owner);
    window.exec();
}

} // namespace qf
