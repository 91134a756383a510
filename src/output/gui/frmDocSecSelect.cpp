// The document security level picker: the project's levels as check boxes, Save and Close with
// the outcome in btnClose's Tag, and the close box acting as Close.
#include "output/gui/frmDocSecSelect.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/session.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// Lets the user tick document security levels in a modal list and returns the ids ticked. The
// constructor loads the levels of the current project unticked, and ChooseDocSecLevelsIn then sets
// the ticks from its arguments, runs the dialog and reads the outcome. The Tag of btnClose carries
// that outcome: empty after Save, "1" after Close, Esc or the close box. Each item holds its
// level's id as data, which links the rows to the levels.
frmDocSecSelect::frmDocSecSelect(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmDocSecSelect"));
    setWindowTitle(QStringLiteral("Selected Document Security Levels"));
    fraDocSec = Named(new QGroupBox(this), QStringLiteral("fraDocSec"));
    lstDocSec = Named(new QListWidget(fraDocSec), QStringLiteral("lstDocSec"));
    // Sorting means a row number says nothing about the order in which the levels were loaded, so
    // the code goes by the id stored in each item.
    lstDocSec->setSortingEnabled(true);
    auto* frameLayout = new QVBoxLayout(fraDocSec);
    frameLayout->addWidget(lstDocSec);
    btnSave = MakeButton(this, "btnSave", QStringLiteral("Save"), true);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraDocSec);
    layout->addLayout(buttons);
    setFixedSize(TwipsSize(this, 4965, 5700));
    connect(btnSave, &QPushButton::clicked, this, &frmDocSecSelect::btnSave_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmDocSecSelect::btnClose_Click);

    // Load. Until a button says otherwise, the outcome is Close.
    SetTag(btnClose, QStringLiteral("1"));
    CenterForm(this);
    LoadProjectDocSecLevels(*this, CurrentProject.gProjID);
    if (lstDocSec->count() > 0) lstDocSec->setCurrentRow(0);
}

void frmDocSecSelect::btnSave_Click()
{
    // The empty Tag is what ChooseDocSecLevelsIn takes as consent to read the ticks.
    SetTag(btnClose, QString());
    hide();
}

void frmDocSecSelect::btnClose_Click()
{
    SetTag(btnClose, QStringLiteral("1"));
    hide();
}

// The ids come in the order of the sorted list. With nothing ticked the result is an empty vector.
std::vector<qint32> frmDocSecSelect::CheckedLevels() const
{
    std::vector<qint32> ids;
    for (int i = 0; i < lstDocSec->count(); ++i)
        if (lstDocSec->item(i)->checkState() == Qt::Checked) ids.push_back(lstDocSec->item(i)->data(Qt::UserRole).toInt());
    return ids;
}

void frmDocSecSelect::reject() { btnClose_Click(); }

void frmDocSecSelect::closeEvent(QCloseEvent* event)
{
    // The event is refused so that the close box sets the Tag and hides the window as Close does.
    event->ignore();
    btnClose_Click();
}

void LoadProjectDocSecLevels(frmDocSecSelect& dialog, qint32 projId)
{
    // Clearing first keeps a repeated load from listing the levels twice.
    dialog.lstDocSec->clear();
    for (const DocSecLevel& level : LoadProjectDocSecLevels(projId)) {
        // Passing the list as parent inserts the item and gives the list its ownership.
        auto* item = new QListWidgetItem(level.name, dialog.lstDocSec);
        item->setData(Qt::UserRole, level.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

std::optional<std::vector<qint32>> ChooseDocSecLevelsIn(QWidget* owner, const std::vector<DocSecLevel>& levels,
                                                        const std::vector<bool>& checked, const QString& frameCaption)
{
    frmDocSecSelect dialog(owner);
    dialog.fraDocSec->setTitle(frameCaption);
    dialog.lstDocSec->setAccessibleName(frameCaption);
    // Ticks are matched by id. With levels 4 and 7 and checked false and true, the row of level 7
    // is ticked, while level 4 and any row whose id is not in levels are not. The inner loop stops
    // at the shorter vector, and for an id given twice the last entry counts.
    for (int i = 0; i < dialog.lstDocSec->count(); ++i) {
        QListWidgetItem* item = dialog.lstDocSec->item(i);
        const qint32 id = item->data(Qt::UserRole).toInt();
        bool on = false;
        for (size_t k = 0; k < levels.size() && k < checked.size(); ++k)
            if (levels[k].id == id) on = checked[k];
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    ShowDefaultPointer();
    dialog.exec();
    // Closing gives nullopt, which differs from the empty vector of a Save with no level ticked.
    if (!Tag(dialog.btnClose).isEmpty()) return std::nullopt;
    return dialog.CheckedLevels();
}

} // namespace qf
