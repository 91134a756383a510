// The rights dialog: the project list, the eleven boxes in two columns, All Rights, Save and Close.
#include "security/gui/frmUserRights.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "platform/ui/prompts.h"
#include "security/listrows.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qf {
namespace {

// Where each box stands in the frame: row and column, by box index.
struct BoxPlace {
    int box, row, column;
};
// Box 10 stands left of box 9 in row 4. Row 5 holds no box: the constructor puts lblNoZoom in its
// right column, directly under box 9, and box 11 follows alone in row 6.
constexpr BoxPlace kBoxPlaces[] = {{1, 0, 0}, {2, 0, 1}, {3, 1, 0},  {4, 1, 1}, {5, 2, 0}, {6, 2, 1},
                                   {7, 3, 0}, {8, 3, 1}, {10, 4, 0}, {9, 4, 1}, {11, 6, 0}};

} // namespace

frmUserRights::frmUserRights(QWidget* parent)
    : ClosingDialog(parent)
{
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("User Rights"));

    auto* lblProject = new QLabel(QStringLiteral("Project:"), this);
    cmbProject = Named(new QComboBox(this), QStringLiteral("cmbProject"));
    lblProject->setBuddy(cmbProject);
    fraRights = Named(new QGroupBox(QStringLiteral("Project Rights"), this), QStringLiteral("fraRights"));
    auto* grid = new QGridLayout(fraRights);
    // One element more than there are boxes, so that a right's position is its index. Element 0
    // stays null, and loops over the boxes must start at 1.
    chkRights.assign(RightsModel::kBoxes + 1, nullptr);
    for (const RightInfo& right : kRights) {
        auto* box = Named(new QCheckBox(QString::fromLatin1(right.caption), fraRights),
                          QStringLiteral("chkRights(%1)").arg(right.position));
        chkRights[right.position] = box;
        // The position is captured by value, so each handler keeps its own box number after the
        // loop has moved on.
        connect(box, &QCheckBox::toggled, this, [this, n = int(right.position)](bool on) { chkRights_Click(n, on); });
    }
    for (const BoxPlace& place : kBoxPlaces) grid->addWidget(chkRights[place.box], place.row, place.column);
    // kRights counts from 0 and the rights from 1, hence the minus 1.
    lblNoZoom =
        Named(new QLabel(QString::fromLatin1(kRights[rightForceAnnotationOn - 1].note), fraRights), QStringLiteral("lblNoZoom"));
    grid->addWidget(lblNoZoom, 5, 1);

    btnAll = MakeButton(this, "btnAll", QStringLiteral("&All Rights"));
    btnSave = MakeButton(this, "btnSave", QStringLiteral("Save"), true);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    auto* top = new QHBoxLayout;
    top->addWidget(lblProject);
    top->addWidget(cmbProject, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAll);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraRights);
    layout->addLayout(buttons);
    setFixedSize(TwipsSize(this, 5700, 4300));

    // Connected before the list is filled, because filling it is what loads the first project's
    // rights.
    connect(cmbProject, &QComboBox::currentIndexChanged, this, &frmUserRights::cmbProject_Click);
    connect(btnAll, &QPushButton::clicked, this, &frmUserRights::btnAll_Click);
    connect(btnSave, &QPushButton::clicked, this, &frmUserRights::btnSave_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmUserRights::btnClose_Click);
    CenterForm(this);
}

void frmUserRights::Form_Activate()
{
    // The caption was given by ShowUserRights and differs between users and groups, so it is kept
    // here and put back after the load.
    const QString caption = windowTitle();
    setWindowTitle(QStringLiteral("Loading Projects - Please Wait..."));
    // Draws at once: the load that follows keeps the event loop from painting.
    repaint();
    LoadRightsProjectList();
    setWindowTitle(caption);
    ShowDefaultPointer();
}

void frmUserRights::LoadRightsProjectList()
{
    cmbProject->clear();
    for (const ListEntry& project : ReadProjectEntries(QStringLiteral("LoadRightsProjectList")))
        cmbProject->addItem(project.name);
    // A combo box that is not editable makes the first item added to an empty list current by
    // itself, and that signal already runs cmbProject_Click. The index is set here only if it is
    // not at 0 yet.
    if (cmbProject->count() > 0 && cmbProject->currentIndex() != 0) cmbProject->setCurrentIndex(0);
}

void frmUserRights::ShowBoxes()
{
    for (int n = 1; n <= RightsModel::kBoxes; ++n) {
        // Without the block, setChecked would emit toggled and re-enter chkRights_Click while the
        // boxes are only partly refreshed.
        const QSignalBlocker hold(chkRights[n]);
        chkRights[n]->setChecked(model_.Box(n));
    }
}

void frmUserRights::DisplayRights()
{
    model_.Display();
    ShowBoxes();
}

void frmUserRights::chkRights_Click(int n, bool on)
{
    // One click can change other boxes through the model's rules, so the whole set is shown again
    // and not just box n.
    model_.SetBox(n, on);
    ShowBoxes();
}

void frmUserRights::OfferToSave()
{
    // An empty shownProject_ means that no project's rights have been loaded yet, so there is no
    // name to save under.
    if (!model_.Changed() || shownProject_.isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("User Rights for this project have changed.  Do you want to save the changes?"),
                   ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    SaveUserProjectRights(model_.Working(), UserID, shownProject_);
    model_.MarkSaved();
}

void frmUserRights::cmbProject_Click()
{
    // Clearing the list sets the index to -1 and lands here too, with no project to load.
    if (cmbProject->currentIndex() < 0) return;
    const HourglassScope busy;
    // This must come before the load, which replaces the working string. On a switch from project
    // A to B the combo box already says B, while shownProject_ still says A, so the changes are
    // saved under A.
    OfferToSave();
    QString rights;
    GetUserProjectRights(rights, UserID, cmbProject->currentText());
    model_.Load(rights);
    ShowBoxes();
    shownProject_ = cmbProject->currentText();
}

void frmUserRights::btnAll_Click()
{
    // Only the model and the boxes change here. The rights are stored by Save, or by a Yes to
    // OfferToSave.
    model_.AllRights();
    ShowBoxes();
}

void frmUserRights::btnSave_Click()
{
    if (shownProject_.isEmpty() || cmbProject->currentIndex() < 0) return;
    const HourglassScope busy;
    const bool saved = SaveUserProjectRights(model_.Working(), UserID, shownProject_);
    model_.MarkSaved();
    if (saved)
        ui::MsgBox(QStringLiteral("Rights for project ") + shownProject_ + QStringLiteral(" were successfully saved."),
                   ui::vbInformation);
}

void frmUserRights::btnClose_Click()
{
    ShowHourglass();
    OfferToSave();
    // Hiding a dialog ends its exec, so ShowUserRights returns after this.
    hide();
}

void ShowUserRights(QWidget* owner, qint32 userId, const QString& caption)
{
    HourglassScope busy;
    frmUserRights dialog(owner);
    // Title and id are set before exec because Form_Activate keeps the title and loads rights for
    // UserID.
    dialog.setWindowTitle(caption);
    dialog.UserID = userId;
    dialog.exec();
}

} // namespace qf
