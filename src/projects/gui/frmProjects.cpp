// The project list window: the list, Add and Edit through frmProjInfo, and the purge.
#include "projects/gui/frmProjects.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "platform/ui/prompts.h"
#include "projects/gui/frmProjInfo.h"
#include "projects/purge.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// Lists the projects and starts work on the selected one. Each entry carries its project number as
// item data, and that number is what the project dialog and the purge receive. Both paths end by
// reading the list again, so the entries, and any item pointers taken earlier, are replaced.
// Close, Esc and closing the window all end in btnClose_Click, which hides the window.
frmProjects::frmProjects(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmProjects"));
    setWindowTitle(QStringLiteral("Manage Projects"));
    Frame1 = Named(new QGroupBox(QStringLiteral("Available Projects"), this), QStringLiteral("Frame1"));
    lstProj = Named(new QListWidget(Frame1), QStringLiteral("lstProj"));
    lstProj->setAccessibleName(Frame1->title());
    // Sorting places entries by name, so a row says nothing about the project number.
    lstProj->setSortingEnabled(true);
    btnAdd = MakeButton(Frame1, "btnAdd", QStringLiteral("&Add"));
    btnEdit = MakeButton(Frame1, "btnEdit", QStringLiteral("&Edit"));
    btnPurge = MakeButton(Frame1, "btnPurge", QStringLiteral("&Purge"));
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    auto* row = new QHBoxLayout;
    row->addWidget(btnAdd);
    row->addWidget(btnEdit);
    row->addWidget(btnPurge);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(lstProj);
    frameLayout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(btnAdd, &QPushButton::clicked, this, &frmProjects::btnAdd_Click);
    connect(btnEdit, &QPushButton::clicked, this, &frmProjects::btnEdit_Click);
    connect(btnPurge, &QPushButton::clicked, this, &frmProjects::btnPurge_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmProjects::btnClose_Click);
    // A double-click edits only when an entry is selected, which avoids the message btnEdit_Click
    // would show.
    connect(lstProj, &QListWidget::itemDoubleClicked, this, [this] {
        if (Selected()) btnEdit_Click();
    });

    // Load.
    CenterForm(this);
    LoadProjectList();
}

// Asks for the selection rather than the current item, because a list can have a current item that
// is not selected. Returns null when nothing is selected.
QListWidgetItem* frmProjects::Selected() const
{
    const QList<QListWidgetItem*> chosen = lstProj->selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.first();
}

void frmProjects::LoadProjectList()
{
    lstProj->clear();
    for (const projects::ProjectListRow& p : projects::ReadProjectList()) {
        // Passing lstProj as the parent inserts the item at once and makes the list its owner, so
        // clear() deletes it later.
        auto* item = new QListWidgetItem(p.name, lstProj);
        item->setData(Qt::UserRole, p.id);
    }
    lstProj->setCurrentRow(-1);
}

// The number goes into the dialog's Tag before exec(), because the dialog loads its project from
// it on activation. The inner block destroys the dialog before the list is read again. The list is
// refreshed even after Close, since field edits and other steps do not report back here.
void frmProjects::RunProjectDialog(const QString& caption, qint32 projId)
{
    ShowHourglass();
    {
        frmProjInfo dialog(this);
        dialog.setWindowTitle(caption);
        SetTag(&dialog, QString::number(projId));
        dialog.exec();
    }
    LoadProjectList();
    ShowDefaultPointer();
}

// Number 0 opens the dialog for a new project.
void frmProjects::btnAdd_Click() { RunProjectDialog(QStringLiteral("Add New Project"), 0); }

void frmProjects::btnEdit_Click()
{
    QListWidgetItem* item = Selected();
    if (!item) {
        ui::MsgBox(QStringLiteral("Please select a project to edit."), ui::vbInformation);
        return;
    }
    RunProjectDialog(QStringLiteral("Edit Project Information"), item->data(Qt::UserRole).toInt());
}

void frmProjects::btnPurge_Click()
{
    QListWidgetItem* item = Selected();
    if (!item) {
        ui::MsgBox(QStringLiteral("Please select a project to purge."), ui::vbInformation);
        return;
    }
    // Name and number are copied out of the item, because LoadProjectList deletes it.
    const QString name = item->text();
    const qint32 projId = item->data(Qt::UserRole).toInt();
    // Both questions default to No, and either No ends the purge before anything is changed.
    const int ask = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
    if (ui::MsgBox(QStringLiteral("Purging Project ") + name +
                       QStringLiteral(" will permanently delete the project and all of its annotations from the system.  Are you "
                                      "sure you wish to continue?"),
                   ask) == ui::vbNo)
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure you wish to permanently remove project ") + name +
                       QStringLiteral(" from the system?"),
                   ask) == ui::vbNo)
        return;
    ShowHourglass();
    projects::PurgeProject(name, projId);
    LoadProjectList();
    ShowDefaultPointer();
}

void frmProjects::btnClose_Click()
{
    ShowHourglass();
    hide();
}

void frmProjects::reject() { btnClose_Click(); }

void frmProjects::closeEvent(QCloseEvent* event)
{
    // Ignored so that closing the window only hides it, as the Close button does.
    event->ignore();
    btnClose_Click();
}

} // namespace qf
