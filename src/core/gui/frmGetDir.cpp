// The folder picker: the shared folder frame (mount points and the folder list kept in step with
// lblDir), Create Dir through CreateNewFolder, OK and Cancel.
#include "core/gui/frmGetDir.h"
#include "core/folderpicker.h"
#include "core/gui/centerform.h"
#include "core/gui/folderbrowser.h"
#include "core/gui/formsupport.h"
#include "platform/ui/prompts.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

frmGetDir::frmGetDir(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmGetDir"));
    // At 96 dots to the logical inch this gives 366 by 244 pixels (5490 / 1440 * 96 and 3660 /
    // 1440 * 96).
    setFixedSize(TwipsSize(this, 5490, 3660));

    btnOK = MakeButton(this, "btnOK", QStringLiteral("OK"), true);
    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("Cancel"));
    btnCreateDir = new QPushButton(QStringLiteral("&Create Dir"), this);
    btnCreateDir->setObjectName(QStringLiteral("btnCreateDir"));
    browser_ = new FolderBrowser(this);
    // These members point at the browser's own controls, so browser_ has to exist first; the
    // layout and tab order below then act on the very widgets the browser keeps up to date.
    Frame1 = browser_->Frame1;
    lblDir = browser_->lblDir;
    Dir1 = browser_->Dir1;
    Label1 = browser_->Label1;
    Drive1 = browser_->Drive1;

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addSpacing(TwipsY(this, 240));
    buttons->addWidget(btnCreateDir);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    setTabOrder(btnOK, btnCancel);
    setTabOrder(btnCancel, btnCreateDir);
    // Each call puts its second control after its first, so the pairs stay in chain order.
    setTabOrder(btnCreateDir, Dir1);
    setTabOrder(Dir1, Drive1);

    connect(btnOK, &QPushButton::clicked, this, &frmGetDir::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmGetDir::btnCancel_Click);
    connect(btnCreateDir, &QPushButton::clicked, this, &frmGetDir::btnCreateDir_Click);

    // Load (the folder frame starts on the program folder's mount point).
    CenterForm(this);
    SetTag(btnCancel, QString());
}

void frmGetDir::Drive1_Change() { browser_->Drive1_Change(); }
void frmGetDir::Dir1_Change() { browser_->Dir1_Change(); }
QString frmGetDir::Dir1Path() const { return browser_->Dir1Path(); }
void frmGetDir::SetDir1Path(const QString& folder) { browser_->SetDir1Path(folder); }

void frmGetDir::btnCreateDir_Click()
{
    const QString answer = ui::InputBox(QStringLiteral("Enter the directory name to create in location\n") + lblDir->text(),
                                        QStringLiteral("Create New Directory"));
    const NewFolder made = CreateNewFolder(lblDir->text(), answer);
    if (made.outcome == NewFolderOutcome::Created) {
        // Going into the new folder means that OK, which now has the focus, returns it without
        // further picking.
        SetDir1Path(made.folder);
        btnOK->setFocus(Qt::OtherFocusReason);
        return;
    }
    const NewFolderMessage message = MessageFor(made.outcome);
    if (!message.text.isEmpty()) ui::MsgBox(message.text, message.style);
}

// hide() ends a modal exec() without accept(), so OK and Cancel give the same result code and only
// the Tag tells them apart. It is cleared again here because an earlier cancel of the same dialog
// object leaves "1" behind. The hourglass stays on for the caller.
void frmGetDir::btnOK_Click()
{
    ShowHourglass();
    SetTag(btnCancel, QString());
    hide();
}

void frmGetDir::btnCancel_Click()
{
    ShowHourglass();
    SetTag(btnCancel, QStringLiteral("1"));
    hide();
}

// QDialog sends Esc and the close box here; its own reject() would hide the dialog with the Tag
// still empty, which reads as OK.
void frmGetDir::reject() { btnCancel_Click(); }

} // namespace qf
