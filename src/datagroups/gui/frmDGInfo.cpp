// The information window of one data group: filled from DGINFO and PROJECTSETUP, Save checking
// the typed location and relocating the group, the close box acting as Close.
#include "datagroups/gui/frmDGInfo.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "datagroups/dginfo.h"
#include "platform/ui/prompts.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

using namespace qf::ui;

// Builds the empty window only. The owner puts the group's name in the window's tag and then calls
// FillDataGroupInfo, which reads it from there.
frmDGInfo::frmDGInfo(QWidget* parent)
    : ProgramDialog(parent, PointerReset::EveryActivation)
{
    setObjectName(QStringLiteral("frmDGInfo"));
    setWindowTitle(QStringLiteral("Data Group Information"));

    // The title ends in a blank because FillDataGroupInfo sets it again with the group's name
    // after it.
    fraDGInfo = Named(new QGroupBox(QStringLiteral("Information for Data Group "), this), QStringLiteral("fraDGInfo"));
    auto* projectsLabel = Named(new QLabel(QStringLiteral("Projects in Data Group:"), fraDGInfo), QStringLiteral("Label1(0)"));
    lstProjs = Named(new QListWidget(fraDGInfo), QStringLiteral("lstProjs"));
    // The names appear sorted, not in the order of ASSOCPROJS.
    lstProjs->setSortingEnabled(true);
    projectsLabel->setBuddy(lstProjs);
    auto* typeLabel = Named(new QLabel(QStringLiteral("Data Group Type:"), fraDGInfo), QStringLiteral("Label1(2)"));
    lblDGType = Named(new QLabel(fraDGInfo), QStringLiteral("lblDGType"));
    // The value label has no buddy link to its caption, so the caption's text is given to it for
    // screen readers.
    lblDGType->setAccessibleName(typeLabel->text());
    auto* locationLabel = Named(new QLabel(QStringLiteral("Data Group Location:"), fraDGInfo), QStringLiteral("Label1(1)"));
    txtDGLoc = Named(new QLineEdit(fraDGInfo), QStringLiteral("txtDGLoc"));
    locationLabel->setBuddy(txtDGLoc);
    SelectAllOnEntry(txtDGLoc);
    btnSave = MakeButton(this, "btnSave", QStringLiteral("&Save"), true);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));

    auto* grid = new QGridLayout(fraDGInfo);
    grid->addWidget(projectsLabel, 0, 0);
    grid->addWidget(lstProjs, 1, 0, 1, 2);
    grid->addWidget(typeLabel, 2, 0);
    grid->addWidget(lblDGType, 2, 1);
    grid->addWidget(locationLabel, 3, 0, 1, 2);
    grid->addWidget(txtDGLoc, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraDGInfo);
    layout->addLayout(buttons);
    // Twips are 1440 to the inch, so 5460 by 3810 is about 3.8 by 2.6 inches, or 364 by 254 pixels
    // at 96 dpi.
    setFixedSize(TwipsSize(this, 5460, 3810));

    connect(btnSave, &QPushButton::clicked, this, &frmDGInfo::btnSave_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmDGInfo::btnClose_Click);

    // Load.
    CenterForm(this);
}

// On false the controls keep their earlier contents, since nothing is set before the read has
// succeeded.
bool frmDGInfo::FillDataGroupInfo()
{
    const QString name = Tag(this);
    DataGroupDetails details;
    if (!ReadDataGroupDetails(name, details)) return false;
    fraDGInfo->setTitle(QStringLiteral("Information for Data Group ") + name);
    txtDGLoc->setText(details.location);
    // The loaded location is remembered in the box's tag, where btnSave_Click compares the typed
    // one with it.
    SetTag(txtDGLoc, details.location);
    lblDGType->setText(DataGroupKindText(details.type));
    lstProjs->clear();
    lstProjs->addItems(details.projectNames);
    return true;
}

// Tidies the typed location, then closes the window if it is unchanged or the group was relocated.
// The paths that keep the window open put the default pointer back and return the focus to the
// location box.
void frmDGInfo::btnSave_Click()
{
    ShowHourglass();
    QString location = txtDGLoc->text().trimmed();
    txtDGLoc->setText(location);
    if (location.isEmpty()) {
        MsgBox(QStringLiteral("Please enter a valid location for this data group."), vbInformation);
        ShowDefaultPointer();
        txtDGLoc->setFocus();
        return;
    }
    // RelocateDataGroup appends the file name directly, so "D:\GROUPS\INV" becomes
    // "D:\GROUPS\INV\". A stored path without the closing backslash therefore counts as changed,
    // even when the user typed nothing.
    if (!location.endsWith(QLatin1Char('\\'))) {
        location += QLatin1Char('\\');
        txtDGLoc->setText(location);
    }
    // The order matters: an unchanged location skips the relocation, so Save then closes without
    // opening the control file or writing DGINFO.
    if (!LocationChanged(location, Tag(txtDGLoc)) || RelocateDataGroup(Tag(this), location)) {
        hide();
        return;
    }
    ShowDefaultPointer();
    txtDGLoc->setFocus();
}

void frmDGInfo::btnClose_Click()
{
    // Hiding ends a modal exec but keeps the object, so its owner decides when it is destroyed.
    ShowHourglass();
    hide();
}

// Qt calls this for the Escape key, which thereby acts as the Close button does.
void frmDGInfo::reject() { btnClose_Click(); }

void frmDGInfo::closeEvent(QCloseEvent* event)
{
    // The event is refused so that Qt does not close the window itself; btnClose_Click hides it
    // instead.
    event->ignore();
    btnClose_Click();
}

} // namespace qf
