// The users and groups window: both lists, their buttons, the import and Close.
#include "security/gui/frmUsers.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/helpers.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompts.h"
#include "security/accounts.h"
#include "security/gui/frmGroupInfo.h"
#include "security/gui/frmUserInfo.h"
#include "security/gui/securitylists.h"
#include "security/removeuser.h"
#include "security/userimport.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {
namespace {

// The words of the messages for each list.
struct ListWords {
    // The title of the group box.
    const char* frame;
    // The singular used in the prompts and in the buttons' accessible names.
    const char* noun;
};
// Entry 0 is for the users and 1 for the groups, the same index that the button handlers take.
constexpr ListWords kWords[] = {{"Users", "User"}, {"Groups", "Group"}};

} // namespace

// Builds the two halves of the window in one loop, with i as the list index that each handler
// receives. Nothing else tells the halves apart, so the users must come first in kWords and in the
// button arrays.
frmUsers::frmUsers(QWidget* parent)
    : ClosingDialog(parent)
{
    setObjectName(QStringLiteral("frmUsers"));
    setWindowTitle(QStringLiteral("Security"));

    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        auto* frame = Named(new QGroupBox(QString::fromLatin1(kWords[i].frame), this), QStringLiteral("fraSecurity(%1)").arg(i));
        QListWidget* list = MakeEntryList(frame, i == 0 ? "lstUsers" : "lstGroups", false);
        list->setAccessibleName(frame->title());
        // Lets eventFilter see the list's key presses before the list does, which makes Space work
        // as Edit.
        list->installEventFilter(this);
        connect(list, &QListWidget::itemDoubleClicked, this, [this, i] { EditSelected(i); });
        (i == 0 ? lstUsers : lstGroups) = list;
        auto* buttons = new QHBoxLayout;
        // Ties each button array to its name, caption and handler, so that one inner loop makes
        // the three buttons of a list. In the second pass the Edit entry gives "btnEdit(1)", with
        // the accessible name "Edit Group" and a click that calls btnEdit_Click(1).
        const struct {
            std::vector<QPushButton*>& array;
            const char* name;
            const char* caption;
            void (frmUsers::*click)(int);
        } kinds[] = {{btnAdd, "btnAdd", "Add", &frmUsers::btnAdd_Click},
                     {btnEdit, "btnEdit", "Edit", &frmUsers::btnEdit_Click},
                     {btnRemove, "btnRemove", "Remove", &frmUsers::btnRemove_Click}};
        for (const auto& kind : kinds) {
            auto* button = Named(new QPushButton(QString::fromLatin1(kind.caption), frame),
                                 QStringLiteral("%1(%2)").arg(QLatin1String(kind.name)).arg(i));
            // Push buttons in a dialog are auto-default unless told otherwise, and Enter would
            // then press one of them.
            button->setAutoDefault(false);
            button->setAccessibleName(QString::fromLatin1(kind.caption) + QLatin1Char(' ') + QString::fromLatin1(kWords[i].noun));
            // The member pointer is copied into the lambda because kinds is gone when this pass of
            // the outer loop ends.
            connect(button, &QPushButton::clicked, this, [this, i, click = kind.click] { (this->*click)(i); });
            kind.array.push_back(button);
            buttons->addWidget(button);
        }
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->addWidget(list);
        frameLayout->addLayout(buttons);
        fraSecurity.push_back(frame);
        layout->addWidget(frame);
    }
    btnImport = MakeButton(this, "btnImport", QStringLiteral("&Import Users"));
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    btnImport->setAutoDefault(false);
    btnClose->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnImport);
    bottom->addStretch();
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    setFixedSize(TwipsSize(this, 4400, 7000));

    connect(btnImport, &QPushButton::clicked, this, &frmUsers::btnImport_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmUsers::btnClose_Click);
    CenterForm(this);
    // Comes after the loop because it fills both lists through their pointers.
    LoadUserAndGroupLists();
}

void frmUsers::LoadUserAndGroupLists()
{
    // Both lists are emptied and filled again, so item pointers taken before this call are no
    // longer valid and the selection is lost.
    const UserAndGroupRows rows = LoadUserAndGroupRows();
    FillEntryList(lstUsers, rows.users);
    FillEntryList(lstGroups, rows.groups);
}

void frmUsers::btnAdd_Click(int index)
{
    ShowHourglass();
    if (index == 1)
        ShowGroupInfo(this, 0);
    else
        ShowUserInfo(this, 0);
    // Reloaded however the dialog was closed: its User Rights button can store a new user even
    // when the dialog then ends with Close.
    LoadUserAndGroupLists();
    ShowDefaultPointer();
}

void frmUsers::btnEdit_Click(int index)
{
    ShowHourglass();
    QListWidget* list = ListOf(index);
    // An item can be current, that is, hold the keyboard focus, without being selected. Both are
    // tested so that Edit acts only on an entry the user sees marked.
    QListWidgetItem* selected = list->currentItem() && list->currentItem()->isSelected() ? list->currentItem() : nullptr;
    if (!selected) {
        ShowDefaultPointer();
        ui::MsgBox(QStringLiteral("Please select a %1 to Edit.").arg(QLatin1String(kWords[index].noun)), ui::vbInformation);
        list->setFocus();
        return;
    }
    if (index == 1)
        ShowGroupInfo(this, EntryId(selected));
    else
        ShowUserInfo(this, EntryId(selected));
    LoadUserAndGroupLists();
    ShowDefaultPointer();
}

void frmUsers::btnRemove_Click(int index)
{
    const HourglassScope busy;
    QListWidget* list = ListOf(index);
    QListWidgetItem* selected = list->currentItem() && list->currentItem()->isSelected() ? list->currentItem() : nullptr;
    const QString noun = QString::fromLatin1(kWords[index].noun);
    if (!selected) {
        ui::MsgBox(QStringLiteral("Please select a ") + noun + QStringLiteral(" to Remove."), ui::vbInformation);
        list->setFocus();
        return;
    }
    // The name is compared exactly, and only in the users' list; a group called ADMIN is not held
    // back here.
    if (index == 0 && selected->text() == QStringLiteral("ADMIN")) {
        ui::MsgBox(QStringLiteral("You cannot remove the original administrator."), ui::vbInformation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Remove ") + noun + QLatin1Char(' ') + selected->text() + QStringLiteral(" from the system?"),
                   ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    // When the removal reports failure the entry stays in the list.
    if (!RemoveUserOrGroup(EntryId(selected))) return;
    // takeItem hands the item over to the caller, so it must be deleted here. The lists are not
    // read again after a removal.
    delete list->takeItem(list->row(selected));
    // Selects the first entry, so Edit and Remove have something to act on. An emptied list is
    // left without a selection.
    if (list->count() > 0) list->setCurrentRow(0);
}

void frmUsers::btnImport_Click()
{
    ui::FileDialogRequest request;
    request.title = QStringLiteral("Import Users");
    request.filter = QStringLiteral("Text Files(*.TXT)|*.TXT|All Files (*.*)|*.*");
    request.filterIndex = 1;
    request.initialDir = AddTrailingBackslash(ProgramFolder());
    request.mustExist = true;
    const std::optional<QString> chosen = ui::prompts().openFile(request);
    // A cancelled file dialog ends here, before the pointer or the title has been changed.
    if (!chosen) return;
    const QString path = chosen->trimmed().toUpper();
    ShowHourglass();
    const QString caption = windowTitle();
    // The callback shows the progress in the title. It repaints directly because the import runs
    // inside this click handler, and the event loop does not paint meanwhile.
    const ImportResult result = ImportUsersFromFile(path, [this](qint32 line) {
        setWindowTitle(QStringLiteral("Importing Line ") + QString::number(line));
        repaint();
    });
    ui::MsgBox(QString::number(result.added) + QStringLiteral(" User(s) were imported."), ui::vbInformation);
    // The window's own title returns only after the count has been acknowledged, and the lists are
    // then read again to show the new users.
    setWindowTitle(caption);
    LoadUserAndGroupLists();
    ShowDefaultPointer();
}

void frmUsers::EditSelected(int index)
{
    QListWidgetItem* current = ListOf(index)->currentItem();
    // With nothing selected a double click or Space does nothing, whereas the Edit button asks for
    // a selection.
    if (current && current->isSelected()) btnEdit_Click(index);
}

bool frmUsers::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast is valid only for a key event.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        if (watched == lstUsers || watched == lstGroups) {
            EditSelected(watched == lstUsers ? 0 : 1);
            // Space is consumed even when no entry is selected, so the list does not act on it as
            // well.
            return true;
        }
    }
    return ClosingDialog::eventFilter(watched, event);
}

void ShowSecurityWindow(QWidget* owner)
{
    HourglassScope busy;
    // The constructor has already loaded both lists, so they are filled when exec shows the
    // window.
    frmUsers window(owner);
    window.exec();
}

} // namespace qf
