// The Repair Databases dialog: its controls, the list of the central folder's *.MDB files, the
// Start loop over the selected files, and Close (also the close box and Esc).
#include "db/gui/frmRepairDB.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "db/repair.h"
#include "platform/ui/prompts.h"
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// The constructor builds the widgets, connects the two buttons and fills the list, so the dialog
// is ready to show as soon as it exists. Start repairs the selected files one after another within
// the click handler, uses the window title to show progress, and reports once at the end. Closing
// merely hides the dialog, and its lifetime is left to the caller.
frmRepairDB::frmRepairDB(const QString& centralFolder, QWidget* parent)
    : ProgramDialog(parent, ProgramDialog::PointerReset::EveryActivation),
      centralFolder_(centralFolder)
{
    setObjectName(QStringLiteral("frmRepairDB"));
    setWindowTitle(QStringLiteral("Repair Databases"));

    Frame1 = new QGroupBox(QStringLiteral("Available Databases"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lstDB = new QListWidget(Frame1);
    lstDB->setObjectName(QStringLiteral("lstDB"));
    lstDB->setAccessibleName(Frame1->title()); // the frame is the list's only caption
    // Ctrl and Shift pick several files, which one press of Start then works through.
    lstDB->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstDB->setSortingEnabled(true);
    QFont listFont(QStringLiteral("Courier New"));
    listFont.setPointSizeF(8.25);
    lstDB->setFont(listFont);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(lstDB);

    btnStart = new QPushButton(QStringLiteral("&Start"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnStart);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    resize(360, 300);
    // Fixed at the size just set, so the user cannot resize the dialog.
    setFixedSize(size());

    connect(btnStart, &QPushButton::clicked, this, &frmRepairDB::btnStart_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmRepairDB::btnClose_Click);

    // Centred only after the final size is set, since the position depends on it.
    CenterForm(this);
    LoadDatabaseList();
}

void frmRepairDB::LoadDatabaseList()
{
    // Cleared first so that a further call replaces the names instead of listing them twice.
    lstDB->clear();
    lstDB->addItems(db::RepairableDatabases(centralFolder_));
}

void frmRepairDB::btnStart_Click()
{
    if (lstDB->selectedItems().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select at least one database to repair."), ui::vbInformation);
        return;
    }
    ShowHourglass();
    // Kept because the loop overwrites the title with the name of the file in work.
    const QString caption = windowTitle();
    // Going by row index repairs the files in the sorted order shown, which selectedItems() does
    // not promise.
    for (int i = 0; i < lstDB->count(); ++i) {
        const QListWidgetItem* item = lstDB->item(i);
        if (!item->isSelected()) continue;
        setWindowTitle(QStringLiteral("Repairing ") + item->text() + QStringLiteral("..."));
        // The list text is passed on as the file name, so the list must hold names that RepairDB
        // can find in the central folder.
        db::RepairDB(centralFolder_, item->text());
    }
    setWindowTitle(caption);
    ui::MsgBox(QStringLiteral("Repair Operation(s) complete."), ui::vbInformation);
    ShowDefaultPointer();
}

void frmRepairDB::btnClose_Click()
{
    ShowHourglass();
    hide(); // ends the modal display; the caller discards the dialog
}

// QDialog calls reject for Esc and for the close box. The base version is not called, so both end
// exactly as the Close button does.
void frmRepairDB::reject() { btnClose_Click(); }

void ShowRepairDatabases(QWidget* owner, const QString& centralFolder) { ShowModalDialog<frmRepairDB>(centralFolder, owner); }

} // namespace qf
