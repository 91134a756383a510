// The project picker: its list in a frame, Select and Close, and the close box acting as Close.
#include "load/gui/frmProjSelect.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "load/loadlists.h"
#include "platform/ui/prompts.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// Lets the user pick one project from a list and hands its PROJID back as text in btnSelect's Tag.
// The constructor builds the controls, presets the Tag to "-1" and fills the list. Select
// overwrites the Tag, while Close, Esc and the close box put "-1" back. Each way out hides the
// window, which ends exec(), and PickLoadProject then turns the Tag into the number it returns.
frmProjSelect::frmProjSelect(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmProjSelect"));
    setWindowTitle(QStringLiteral("Project Selection"));

    Frame1 = Named(new QGroupBox(QStringLiteral("Select Project to Load Data Into:"), this), QStringLiteral("Frame1"));
    lstProj = Named(new QListWidget(Frame1), QStringLiteral("lstProj"));
    lstProj->setAccessibleName(Frame1->title()); // the frame is the list's only caption
    lstProj->setSortingEnabled(true);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(lstProj);

    btnSelect = MakeButton(this, "btnSelect", QStringLiteral("Select"), true);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    setFixedSize(TwipsSize(this, 4815, 4230));

    connect(btnSelect, &QPushButton::clicked, this, &frmProjSelect::btnSelect_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmProjSelect::btnClose_Click);

    // Load.
    CenterForm(this);
    // Set before anything is picked, because toInt() on an empty Tag would give 0 instead of -1.
    SetTag(btnSelect, QStringLiteral("-1"));
    FillLoadProjectList(*this);
}

void frmProjSelect::btnSelect_Click()
{
    // Empty when the list has no projects; the window then stays open and the Tag keeps its "-1".
    const QList<QListWidgetItem*> chosen = lstProj->selectedItems();
    if (chosen.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select a project to load the data into."), ui::vbInformation);
        lstProj->setFocus();
        return;
    }
    // PROJID 12 is stored as "12" and comes back from PickLoadProject as 12.
    SetTag(btnSelect, QString::number(chosen.first()->data(Qt::UserRole).toInt()));
    hide();
}

void frmProjSelect::btnClose_Click()
{
    SetTag(btnSelect, QStringLiteral("-1"));
    hide();
}

void frmProjSelect::reject() { btnClose_Click(); }

void frmProjSelect::closeEvent(QCloseEvent* event)
{
    // The close box does what Close does; the window is hidden, not unloaded.
    event->ignore();
    btnClose_Click();
}

void FillLoadProjectList(frmProjSelect& window)
{
    QListWidget* list = window.lstProj;
    list->clear();
    for (const LoadProjectEntry& project : LoadLoadProjectList()) {
        auto* item = new QListWidgetItem(project.name, list);
        // The PROJID travels with its item, so sorting by name cannot separate the two.
        item->setData(Qt::UserRole, project.projId);
    }
    // Done after the loop, since sorting may still move rows while items are added.
    if (list->count() > 0) list->setCurrentRow(0);
}

qint32 PickLoadProject(QWidget* owner)
{
    HourglassScope busy(HourglassScope::AtEnd::PointerBefore);
    frmProjSelect picker(owner);
    picker.exec();
    // The picker is only hidden by now, so its button and Tag can still be read.
    return Tag(picker.btnSelect).toInt();
}

} // namespace qf
