// The levels list: the levels by name, Add, Edit (also a double click), Remove and Close.
#include "security/gui/frmDocSec.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "platform/ui/prompts.h"
#include "security/doclevels.h"
#include "security/gui/frmDocSecInfo.h"
#include "security/gui/securitylists.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// Shows the document security levels in a list and starts the work on them, holding no data beyond
// the list's entries. The constructor builds the controls and fills the list; Add and Edit hand
// over to the level dialog, while Remove asks first and then deletes. Once one of these has gone
// through, LoadDocSecLevelList reads the levels again, so the list follows what is stored.
// ShowDocSecWindow runs the window modally, and btnClose_Click ends that run by hiding it.
frmDocSec::frmDocSec(QWidget* parent)
    : ClosingDialog(parent)
{
    setObjectName(QStringLiteral("frmDocSec"));
    setWindowTitle(QStringLiteral("Document Security Levels"));

    Frame1 = Named(new QGroupBox(QStringLiteral("Document Security Levels"), this), QStringLiteral("Frame1"));
    lstDocSec = MakeEntryList(Frame1, "lstDocSec", false);
    lstDocSec->setAccessibleName(Frame1->title());
    btnAdd = MakeButton(Frame1, "btnAdd", QStringLiteral("&Add"));
    btnEdit = MakeButton(Frame1, "btnEdit", QStringLiteral("&Edit"));
    btnRemove = MakeButton(Frame1, "btnRemove", QStringLiteral("&Remove"));
    auto* frameButtons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnEdit, btnRemove}) frameButtons->addWidget(b);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(lstDocSec);
    frameLayout->addLayout(frameButtons);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    LayOutFrameOverButtons(Frame1, {btnClose}, 4400, 4600);

    connect(btnAdd, &QPushButton::clicked, this, &frmDocSec::btnAdd_Click);
    connect(btnEdit, &QPushButton::clicked, this, &frmDocSec::btnEdit_Click);
    connect(btnRemove, &QPushButton::clicked, this, &frmDocSec::btnRemove_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmDocSec::btnClose_Click);
    // With no current row a double click is dropped silently; btnEdit_Click alone would answer it
    // with its message.
    connect(lstDocSec, &QListWidget::itemDoubleClicked, this, [this] {
        if (lstDocSec->currentRow() >= 0) btnEdit_Click();
    });
    CenterForm(this);
    LoadDocSecLevelList();
}

void frmDocSec::LoadDocSecLevelList() { FillEntryList(lstDocSec, LoadDocSecLevelRows()); }

void frmDocSec::btnAdd_Click()
{
    ShowHourglass();
    // Id 0 opens the dialog for a new level. The list is reloaded afterwards whether or not a
    // level was stored.
    ShowDocSecInfo(this, 0);
    LoadDocSecLevelList();
    ShowDefaultPointer();
}

void frmDocSec::btnEdit_Click()
{
    if (lstDocSec->currentRow() < 0) {
        ui::MsgBox(QStringLiteral("Please select a Security Level to Edit."), ui::vbInformation);
        lstDocSec->setFocus();
        return;
    }
    ShowHourglass();
    // The id is taken from the current item before the reload below refills the list.
    ShowDocSecInfo(this, EntryId(lstDocSec->currentItem()));
    LoadDocSecLevelList();
    ShowDefaultPointer();
}

void frmDocSec::btnRemove_Click()
{
    if (lstDocSec->currentRow() < 0) {
        ui::MsgBox(QStringLiteral("Please select a Security Level to Remove."), ui::vbInformation);
        lstDocSec->setFocus();
        return;
    }
    const QListWidgetItem* current = lstDocSec->currentItem();
    // The second button, No, is the default, so pressing Enter at the question removes nothing.
    if (ui::MsgBox(QStringLiteral("Remove Document Security Level ") + current->text() + QStringLiteral(" from the system?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) != ui::vbYes)
        return;
    // Begins after the question, so the hourglass is not up while the user decides, and lasts
    // through the reload.
    const HourglassScope busy;
    // The level's documents are stripped before its row goes (RemoveDocSecLevel does both).
    RemoveDocSecLevel(EntryId(current));
    LoadDocSecLevelList();
}

// Hiding a dialog ends its exec(), which lets ShowDocSecWindow return and destroy the window.
void frmDocSec::btnClose_Click() { hide(); }

void ShowDocSecWindow(QWidget* owner)
{
    HourglassScope busy(HourglassScope::AtEnd::PointerBefore);
    frmDocSec window(owner);
    window.exec();
}

} // namespace qf
