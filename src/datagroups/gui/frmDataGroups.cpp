// The data group list: its fixed-pitch lines, Add through the load dialog, Edit into the
// information dialog, Purge with its confirmations and captions, the close box acting as Close.
#include "datagroups/gui/frmDataGroups.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "datagroups/datagrouplist.h"
#include "datagroups/gui/frmDGInfo.h"
#include "datagroups/purge.h"
#include "load/gui/frmLoadDG.h"
#include "load/gui/frmProjSelect.h"
#include "platform/ui/prompts.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

using namespace qf::ui;

// Shows the registered data groups one per line and acts on the selected line, whose text is the
// only source of the group's name: SelectedName cuts it back out for the information dialog and
// the purge. The constructor builds the widgets and fills the list at once, so the window is
// complete when first shown. Add, and a purge that reports a need for it, read the whole list
// anew, which drops the selection. Close, Esc and the close box all end in btnClose_Click, which
// hides the window and leaves its destruction to the owner.
frmDataGroups::frmDataGroups(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmDataGroups"));
    setWindowTitle(QStringLiteral("Manage Data Groups"));

    Frame1 = Named(new QGroupBox(QStringLiteral("Data Group Information"), this), QStringLiteral("Frame1"));
    lblName = Named(new QLabel(QStringLiteral("Data Group"), Frame1), QStringLiteral("Label1(2)"));
    lblDate = Named(new QLabel(QStringLiteral("Date Loaded"), Frame1), QStringLiteral("Label1(3)"));
    lstDG = Named(new QListWidget(Frame1), QStringLiteral("lstDG"));
    lstDG->setAccessibleName(Frame1->title());
    // The widget keeps the lines in ascending text order, whatever order they are added in.
    lstDG->setSortingEnabled(true);
    // Name and load date are parts of one line of text, so they only line up in columns with a
    // fixed-pitch font. The style hint makes Qt choose another typewriter font when the named one
    // is absent.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(8.25);
    lstDG->setFont(fixed);
    btnAdd = MakeButton(Frame1, "btnAdd", QStringLiteral("&Add"));
    btnEdit = MakeButton(Frame1, "btnEdit", QStringLiteral("&Edit"));
    btnPurge = MakeButton(Frame1, "btnPurge", QStringLiteral("&Purge"));
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(lblName, 0, 0);
    grid->addWidget(lblDate, 0, 1);
    grid->addWidget(lstDG, 1, 0, 1, 2);
    auto* frameButtons = new QHBoxLayout;
    frameButtons->addWidget(btnAdd);
    frameButtons->addWidget(btnEdit);
    frameButtons->addWidget(btnPurge);
    grid->addLayout(frameButtons, 2, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    setFixedSize(TwipsSize(this, 4395, 4725));

    connect(btnAdd, &QPushButton::clicked, this, &frmDataGroups::btnAdd_Click);
    connect(btnEdit, &QPushButton::clicked, this, &frmDataGroups::btnEdit_Click);
    connect(btnPurge, &QPushButton::clicked, this, &frmDataGroups::btnPurge_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmDataGroups::btnClose_Click);
    // A double click is a shortcut for Edit. The check keeps it silent when nothing is selected,
    // where btnEdit_Click would show its message.
    connect(lstDG, &QListWidget::itemDoubleClicked, this, [this] {
        if (!lstDG->selectedItems().isEmpty()) btnEdit_Click();
    });

    // Load.
    CenterForm(this);
    FillDataGroupList();
}

void frmDataGroups::FillDataGroupList()
{
    // Clearing first lets the method be called again after a change without doubling the lines.
    lstDG->clear();
    lstDG->addItems(ReadDataGroupLines());
}

QString frmDataGroups::SelectedName() const
{
    // The list keeps Qt's default single selection, so the first item is the whole selection.
    const QList<QListWidgetItem*> chosen = lstDG->selectedItems();
    return chosen.isEmpty() ? QString() : DataGroupNameFromLine(chosen.first()->text());
}

void frmDataGroups::btnAdd_Click()
{
    ShowHourglass();
    ShowLoadDataGroup(this);
    FillDataGroupList();
    ShowDefaultPointer();
}

void frmDataGroups::btnEdit_Click()
{
    if (lstDG->selectedItems().isEmpty()) {
        MsgBox(QStringLiteral("Please select a data group to edit."), vbInformation);
        return;
    }
    const QString name = SelectedName();
    if (name == kCarFileGroup) {
        MsgBox(QStringLiteral("You cannot edit data group information for a C.A.R. File."), vbInformation);
        return;
    }
    ShowHourglass();
    {
        frmDGInfo info(this);
        // The dialog learns which group it shows from its Tag, so the name must be set before
        // FillDataGroupInfo reads the row. A false return skips exec, and the dialog is destroyed
        // unseen at the end of the block.
        SetTag(&info, name);
        if (info.FillDataGroupInfo()) info.exec();
    }
    ShowDefaultPointer();
}

void frmDataGroups::btnPurge_Click()
{
    if (lstDG->selectedItems().isEmpty()) {
        MsgBox(QStringLiteral("Please select a data group to purge."), vbInformation);
        return;
    }
    const QString name = SelectedName();
    // Stays 0 for an ordinary group; only the C.A.R. branch picks a project whose information is
    // to be purged.
    qint32 carProject = 0;
    if (name != kCarFileGroup) {
        const QString question = QStringLiteral("Purging Data Group ") + name +
            QStringLiteral(" will completely remove any information for this data group from the system.") + QChar(10) +
            QStringLiteral("Are you sure you wish to purge Data Group ") + name + QLatin1Char('?');
        // No is the default button, so pressing Enter alone does not purge.
        if (MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton2) == vbNo) return;
    } else {
        ShowHourglass();
        QString projectName;
        carProject = PickLoadProject(this, QStringLiteral("Select CAR Project to Purge"), &projectName);
        ShowDefaultPointer();
        // Project ids start at 1 here; a smaller value ends the purge before any question is
        // asked.
        if (carProject < 1) return;
        const QString question =
            QStringLiteral("Purging C.A.R. Information will completely remove all C.A.R. information from project: ") +
            projectName + QChar(10) + QStringLiteral("Are you sure you wish to purge C.A.R. Information?");
        if (MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton2) == vbNo) return;
    }
    ShowHourglass();
    const QString caption = windowTitle();
    // The purge reports its stages through this callback. It runs inside this handler, with no
    // return to the event loop, so repaint draws the window at once instead of queueing the
    // update.
    const bool relist = PurgeDataGroup(name, carProject, [this](const QString& text) {
        setWindowTitle(text);
        repaint();
    });
    // The list is read again only when the purge asks for it, and the saved caption then replaces
    // the progress text.
    if (relist) {
        setWindowTitle(QStringLiteral("Re-Listing Data Groups..."));
        repaint();
        FillDataGroupList();
        setWindowTitle(caption);
    }
    ShowDefaultPointer();
}

void frmDataGroups::btnClose_Click()
{
    ShowHourglass();
    hide();
}

void frmDataGroups::reject() { btnClose_Click(); }

void frmDataGroups::closeEvent(QCloseEvent* event)
{
    // The close box does what Close does; the menu command discards the window.
    event->ignore();
    btnClose_Click();
}

} // namespace qf
