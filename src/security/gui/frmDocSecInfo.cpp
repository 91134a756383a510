// The level dialog: name, project, Grant and Deny lists with their mover, Load Rules, Save, Close.
#include "security/gui/frmDocSecInfo.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/helpers.h"
#include "platform/ui/prompts.h"
#include "security/gui/frmLoadRules.h"
#include "security/gui/securitylists.h"
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// Edits one security level in memory and writes it out in a single create or update on Save. The
// constructor fills the project combo; ShowDocSecInfo then either puts the users and groups into
// the lists for a new level or loads the stored one, which needs LevelID set and the projects
// already in the combo. The mover shifts entries between Grant and Deny, and Load Rules replaces
// the three rule strings. Described gathers all of this for btnSave_Click.
frmDocSecInfo::frmDocSecInfo(QWidget* parent)
    : ClosingDialog(parent)
{
    setObjectName(QStringLiteral("frmDocSecInfo"));
    setWindowTitle(QStringLiteral("Document Security Level Information"));

    Frame1 = Named(new QGroupBox(QStringLiteral("Document Security Information"), this), QStringLiteral("Frame1"));
    // Takes a finished control, since the buddy link needs its pointer; the controls are therefore
    // created before the grid is filled.
    const auto labelled = [&](const char* caption, QWidget* control) {
        auto* label = new QLabel(QString::fromLatin1(caption), Frame1);
        label->setBuddy(control);
        return label;
    };
    txtSecName = Named(new QLineEdit(Frame1), QStringLiteral("txtSecName"));
    txtSecName->setMaxLength(255);
    SelectAllOnEntry(txtSecName);
    lstProj = Named(new QComboBox(Frame1), QStringLiteral("lstProj"));
    lstMembers = MakeEntryList(Frame1, "lstMembers", true);
    lstMembers->setAccessibleName(QStringLiteral("Grant Access to"));
    lstNonMembers = MakeEntryList(Frame1, "lstNonMembers", true);
    lstNonMembers->setAccessibleName(QStringLiteral("Deny Access to"));
    btnAdd = MakeButton(Frame1, "btnAdd", QStringLiteral("<<"));
    btnRemove = MakeButton(Frame1, "btnRemove", QStringLiteral(">>"));
    btnAdd->setAccessibleName(QStringLiteral("Grant access"));
    btnRemove->setAccessibleName(QStringLiteral("Deny access"));
    btnLoad = MakeButton(Frame1, "btnLoad", QStringLiteral("&Load Rules"));
    QLayout* movers = MoverColumn(btnAdd, btnRemove);
    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(labelled("Security Level Name:", txtSecName), 0, 0);
    grid->addWidget(txtSecName, 1, 0);
    grid->addWidget(labelled("Associated Project:", lstProj), 0, 2);
    grid->addWidget(lstProj, 1, 2);
    grid->addWidget(labelled("Grant Access to:", lstMembers), 2, 0);
    grid->addWidget(labelled("Deny Access to:", lstNonMembers), 2, 2);
    grid->addWidget(lstMembers, 3, 0);
    grid->addLayout(movers, 3, 1);
    grid->addWidget(lstNonMembers, 3, 2);
    grid->addWidget(btnLoad, 4, 0);
    btnSave = MakeButton(this, "btnSave", QStringLiteral("Save"), true);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    LayOutFrameOverButtons(Frame1, {btnSave, btnClose}, 6600, 5400);

    // The << and >> buttons get no connection of their own in this class: they are handed to the
    // mover, and Save reads lstMembers as it then stands.
    new TwoListMover(lstMembers, lstNonMembers, btnAdd, btnRemove);
    connect(btnLoad, &QPushButton::clicked, this, &frmDocSecInfo::btnLoad_Click);
    connect(btnSave, &QPushButton::clicked, this, &frmDocSecInfo::btnSave_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmDocSecInfo::btnClose_Click);

    // Load.
    CenterForm(this);
    LoadDocSecProjectList();
}

// Each project's id travels as item data, which SelectedProject and LoadDocSecLevel use. With no
// projects the index stays at -1, and both Load Rules and Save refuse to go on.
void frmDocSecInfo::LoadDocSecProjectList()
{
    lstProj->clear();
    for (const ListEntry& project : ReadProjectEntries(QStringLiteral("LoadDocSecProjectList")))
        lstProj->addItem(project.name, project.id);
    if (lstProj->count() > 0) lstProj->setCurrentIndex(0);
}

// The start of a new level: nobody is granted access, and the rows read all stand under Deny.
void frmDocSecInfo::LoadDocSecUserList()
{
    lstMembers->clear();
    FillEntryList(lstNonMembers, LoadDocSecUserRows());
}

bool frmDocSecInfo::LoadDocSecLevel()
{
    // The qf:: is needed, as the member of the same name hides the free function that reads the
    // row.
    const std::optional<LoadedDocSecLevel> loaded = qf::LoadDocSecLevel(LevelID);
    if (!loaded) return false;
    txtSecName->setText(loaded->level.name);
    const int project = lstProj->findData(loaded->level.projId);
    if (project >= 0) lstProj->setCurrentIndex(project);
    lFrom = loaded->level.autoFrom;
    lTo = loaded->level.autoTo;
    lType = loaded->level.autoType;
    FillEntryList(lstMembers, loaded->grant);
    FillEntryList(lstNonMembers, loaded->deny);
    return true;
}

// Gives the id in the item data, not the combo's position, and 0 when nothing is selected.
qint32 frmDocSecInfo::SelectedProject() const { return lstProj->currentIndex() >= 0 ? lstProj->currentData().toInt() : 0; }

// Just the Grant ids are passed on; the Deny list is not part of what is stored.
DocSecLevel frmDocSecInfo::Described() const
{
    return {txtSecName->text(), SelectedProject(), EntryIds(lstMembers), lFrom, lTo, lType};
}

void frmDocSecInfo::btnLoad_Click()
{
    if (lstProj->currentIndex() < 0) {
        ui::MsgBox(QStringLiteral("A project must be selected (loaded) prior to configuring Load Rules."), ui::vbInformation);
        return;
    }
    // Leaving the rules window without saving gives nullopt and keeps the three strings as they
    // were. New ones stay in this window until its own Save.
    if (const std::optional<LoadRuleSet> rules = EditLoadRules(this, SelectedProject(), {lFrom, lTo, lType})) {
        lFrom = rules->from;
        lTo = rules->to;
        lType = rules->type;
    }
    // The rules window puts up the hourglass as it hides, by Save as well as by Close, so the
    // pointer is set back here.
    ShowDefaultPointer();
}

void frmDocSecInfo::btnSave_Click()
{
    // The cleaned name goes back into the box because Described reads it from there; a name that
    // cleans to nothing is refused.
    txtSecName->setText(CleanName(txtSecName->text()));
    if (txtSecName->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter a Security Level Name."), ui::vbInformation);
        return;
    }
    if (lstProj->currentIndex() < 0) {
        ui::MsgBox(QStringLiteral("A project must be selected (loaded)."), ui::vbInformation);
        return;
    }
    bool stored = false;
    // LevelID decides between adding and updating. A create counts as stored when it returns an id
    // of 1 or more.
    if (LevelID == 0) {
        LevelID = CreateDocSecLevel(Described());
        stored = LevelID >= 1;
    } else {
        stored = UpdateDocSecLevel(LevelID, Described());
    }
    // After a failed store the window stays open with the user's entries.
    if (stored)
        hide();
    else
        ShowDefaultPointer();
}

void ShowDocSecInfo(QWidget* owner, qint32 levelId)
{
    HourglassScope busy;
    frmDocSecInfo dialog(owner);
    if (levelId == 0) {
        dialog.LoadDocSecUserList();
        dialog.LevelID = 0;
        dialog.exec();
        return;
    }
    // LoadDocSecLevel reads the id from this field, so it must be set before that call.
    dialog.LevelID = levelId;
    // An existing level keeps its project: the combo still shows it but cannot be changed.
    dialog.lstProj->setEnabled(false);
    // When the level's row is gone, the dialog is never shown.
    if (dialog.LoadDocSecLevel()) dialog.exec();
}

} // namespace qf
