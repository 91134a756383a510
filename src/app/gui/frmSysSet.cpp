// The System Settings dialog: its two pages of framed groups, the controls filled from Settings,
// the administrator-only groups, the central database location picked with the file dialog, Save and Close.
#include "app/gui/frmSysSet.h"
#include "app/syssettings.h"
#include "core/gui/centerform.h"
#include "core/gui/drivelist.h"
#include "core/gui/formsupport.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/files/fileio.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompts.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qf {
namespace {

// The window's outer size is given; the window system draws the frame, so the inside is that
// size less the frame of a fixed dialog (3-pixel borders and a 19-pixel caption at 96 dpi).
constexpr double kOuterWidth = 5145, kOuterHeight = 5340;
// In twips at 96 dpi, where a pixel is 15: two 3-pixel borders make 90, and 25 pixels, the caption
// plus two borders, make 375. The inside is therefore 5055 by 4965 twips, or 337 by 331 pixels.
constexpr double kFrameWidth = 90, kFrameHeight = 375;

// The group belongs to the page passed as parent and is deleted with it.
QGroupBox* Group(QWidget* parent, const char* name, const char* caption)
{
    return Named(new QGroupBox(QString::fromLatin1(caption), parent), QString::fromLatin1(name));
}

// Four groups share a page drawn for a small system font: layouts are kept tight.
void Tighten(QLayout* layout, int margin)
{
    // Half the margin goes above, below and between the items: 8 gives 8 at the sides and 4
    // elsewhere.
    layout->setContentsMargins(margin, margin / 2, margin, margin / 2);
    layout->setSpacing(margin / 2);
}

// An edit box for a short number. Only the length is limited; the text is not checked here and
// reaches SaveSystemSettings as typed.
QLineEdit* NumberBox(QWidget* parent, const char* name, int maxLength)
{
    auto* box = Named(new QLineEdit(parent), QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    // Wide enough for two digits more than the box accepts, which leaves room for its frame and
    // cursor. A limit of 3 is measured with five zeros in the box's own font.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(maxLength + 2, QLatin1Char('0'))));
    SelectAllOnEntry(box);
    return box;
}

// A label and its box side by side inside a group.
void LabelledBox(QGroupBox* group, QLabel* label, QLineEdit* box, QWidget* below = nullptr)
{
    label->setBuddy(box);
    auto* layout = new QGridLayout(group);
    layout->addWidget(label, 0, 0);
    layout->addWidget(box, 0, 1);
    // The label's column takes all spare width, which pushes the boxes to the right edge of their
    // groups.
    layout->setColumnStretch(0, 1);
    // The optional extra widget gets a row of its own across both columns.
    if (below) layout->addWidget(below, 1, 0, 1, 2);
    Tighten(layout, 8);
}

} // namespace

// Builds both pages, places the tabs and buttons, sets the tab order, and fills the controls last.
// FillControls writes to controls on both pages, so it cannot run before they exist.
frmSysSet::frmSysSet(QWidget* parent)
    : ProgramDialog(parent, ProgramDialog::PointerReset::EveryActivation)
{
    setObjectName(QStringLiteral("frmSysSet"));
    setWindowTitle(QStringLiteral("System Settings"));
    setFixedSize(TwipsSize(this, kOuterWidth - kFrameWidth, kOuterHeight - kFrameHeight));

    tabSys = Named(new QTabWidget(this), QStringLiteral("tabSys"));
    // The pages are counted from 1 here, but the tabs from 0: fraOpt[1] is tab 0 and fraOpt[2] is
    // tab 1.
    fraOpt[1] = BuildGeneralPage();
    fraOpt[2] = BuildDisplayPage();
    // The pages are created without a parent; addTab makes the tab widget their owner.
    tabSys->addTab(fraOpt[1], QStringLiteral("&General"));
    tabSys->setTabToolTip(0, QStringLiteral("General System Options"));
    tabSys->addTab(fraOpt[2], QStringLiteral("&Display"));
    tabSys->setTabToolTip(1, QStringLiteral("Image Display Options"));
    // The height of 4290 ends the tabs at 4410, which leaves 90 twips above the buttons at 4500.
    // The width of 4935 leaves 60 on either side.
    PlaceTwips(tabSys, 60, 120, kOuterWidth - kFrameWidth - 120, 4500 - 120 - 90);

    btnSave = Named(new QPushButton(QStringLiteral("Save"), this), QStringLiteral("btnSave"));
    btnSave->setDefault(true);
    btnClose = Named(new QPushButton(QStringLiteral("Close"), this), QStringLiteral("btnClose"));
    PlaceTwips(btnSave, 2460, 4500, 1215, 375);
    PlaceTwips(btnClose, 3720, 4500, 1215, 375);

    // The order in which Tab visits the controls, across both pages and then the buttons. A new
    // control has to be added here at its place, and must have been created before this point.
    QWidget* order[] = {tabSys,      drvDrive,         btnChangeDB,    txtAutoExit, txtAutoLoad, chkIgnoreLoadErr, optScale[1],
                        optScale[2], chkStopFirstLast, chkPrintDirect, txtMaxRec,   btnSave,     btnClose};
    // Starts at 1 because each step links a control to the one before it.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(btnChangeDB, &QPushButton::clicked, this, &frmSysSet::btnChangeDB_Click);
    connect(btnSave, &QPushButton::clicked, this, &frmSysSet::btnSave_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmSysSet::btnClose_Click);

    // Load.
    tabSys->setCurrentIndex(0);
    CenterForm(this);
    FillControls();
}

// Builds the first page: retrieval drive, central database location and the two idle times. It
// only creates and arranges; the drive list is the one control filled here, because FillControls
// later selects an entry in it.
QFrame* frmSysSet::BuildGeneralPage()
{
    auto* page = Named(new QFrame, QStringLiteral("fraOpt(1)"));
    page->setFrameShape(QFrame::NoFrame);

    fraRetDrive = Group(page, "fraRetDrive", "Retrieval Drive Letter (Secondary)");
    drvDrive = Named(new QComboBox(fraRetDrive), QStringLiteral("drvDrive"));
    drvDrive->setAccessibleName(fraRetDrive->title()); // the group's caption is the list's only label
    FillDriveList(drvDrive);
    auto* driveLayout = new QVBoxLayout(fraRetDrive);
    driveLayout->addWidget(drvDrive);
    Tighten(driveLayout, 8);

    fraDBLoc = Group(page, "fraDBLoc", "Central Database Location");
    lblDBLoc = Named(new QLabel(fraDBLoc), QStringLiteral("lblDBLoc"));
    lblDBLoc->setWordWrap(true);
    // The label shows a path, which must appear literally and not be taken for markup.
    lblDBLoc->setTextFormat(Qt::PlainText);
    btnChangeDB = Named(new QPushButton(QStringLiteral("Change"), fraDBLoc), QStringLiteral("btnChangeDB"));
    auto* location = new QHBoxLayout(fraDBLoc);
    // The path gets all the spare width and wraps within it, while the button keeps its size and
    // stays level with the first line.
    location->addWidget(lblDBLoc, 1);
    location->addWidget(btnChangeDB, 0, Qt::AlignTop);
    Tighten(location, 8);

    fraAutoExit = Group(page, "fraAutoExit", "Auto-Exit");
    lblAutoExit =
        Named(new QLabel(QStringLiteral("Minutes of Idle Time Before Auto-Exit:"), fraAutoExit), QStringLiteral("lblAutoExit"));
    txtAutoExit = NumberBox(fraAutoExit, "txtAutoExit", 3);
    LabelledBox(fraAutoExit, lblAutoExit, txtAutoExit);

    fraLoad = Group(page, "fraLoad", "Load");
    lblAutoLoad =
        Named(new QLabel(QStringLiteral("Minutes of Idle Time Before Auto-Load:"), fraLoad), QStringLiteral("lblAutoLoad"));
    txtAutoLoad = NumberBox(fraLoad, "txtAutoLoad", 3);
    chkIgnoreLoadErr = Named(new QCheckBox(QStringLiteral("Ignore Load Errors"), fraLoad), QStringLiteral("chkIgnoreLoadErr"));
    // The check box goes below the number, in the same group, so it is disabled together with it
    // for users who are not administrators.
    LabelledBox(fraLoad, lblAutoLoad, txtAutoLoad, chkIgnoreLoadErr);

    auto* layout = new QVBoxLayout(page);
    // The order of this list is the order of the groups from top to bottom. The stretch after it
    // collects the spare height, so the groups stay together at the top.
    for (QGroupBox* group : {fraRetDrive, fraDBLoc, fraAutoExit, fraLoad}) layout->addWidget(group);
    layout->addStretch();
    Tighten(layout, 6);
    return page;
}

// Builds the second page in the same way: scaling, display and print options, and the query limit.
QFrame* frmSysSet::BuildDisplayPage()
{
    auto* page = Named(new QFrame, QStringLiteral("fraOpt(2)"));
    page->setFrameShape(QFrame::NoFrame);

    fraScaling = Group(page, "fraScaling", "Default Image Scaling");
    // The indices 1 and 2 are the values of gDefScaling, so FillControls can use the setting
    // directly as an index. Sharing one parent makes the two buttons exclude each other.
    optScale[1] = Named(new QRadioButton(QStringLiteral("Scale to &Width"), fraScaling), QStringLiteral("optScale(1)"));
    optScale[2] = Named(new QRadioButton(QStringLiteral("Scale to &Height"), fraScaling), QStringLiteral("optScale(2)"));
    auto* scaling = new QVBoxLayout(fraScaling);
    scaling->addWidget(optScale[1]);
    scaling->addWidget(optScale[2]);
    Tighten(scaling, 8);

    fraDisplay = Group(page, "fraDisplay", "Display/Print Options");
    chkStopFirstLast = Named(new QCheckBox(QStringLiteral("Stop at First and Last Page of Document"), fraDisplay),
                             QStringLiteral("chkStopFirstLast"));
    chkPrintDirect = Named(new QCheckBox(QStringLiteral("Print Direct to Driver"), fraDisplay), QStringLiteral("chkPrintDirect"));
    auto* display = new QVBoxLayout(fraDisplay);
    display->addWidget(chkStopFirstLast);
    display->addWidget(chkPrintDirect);
    Tighten(display, 8);

    fraQuery = Group(page, "fraQuery", "Query Options");
    lblMaxRec = Named(new QLabel(QStringLiteral("Max. # of Docs. Returned in Query:"), fraQuery), QStringLiteral("lblMaxRec"));
    // Six characters allow numbers up to 999999.
    txtMaxRec = NumberBox(fraQuery, "txtMaxRec", 6);
    LabelledBox(fraQuery, lblMaxRec, txtMaxRec);

    auto* layout = new QVBoxLayout(page);
    for (QGroupBox* group : {fraScaling, fraDisplay, fraQuery}) layout->addWidget(group);
    layout->addStretch();
    Tighten(layout, 6);
    return page;
}

// Copies the current settings into the controls and locks those reserved for administrators.
// Settings is only read here; changes travel back through btnSave_Click.
void frmSysSet::FillControls()
{
    const SettingsRecord& s = Settings;
    // A retrieval drive that is no drive letter selects nothing, and Save then keeps it as it is.
    if (s.gRetDrive.isEmpty() || !SelectDrive(drvDrive, s.gRetDrive.at(0))) drvDrive->setCurrentIndex(-1);
    // The test also keeps the index within the two buttons that exist. With any other value
    // neither button is checked, and Save then passes scaleToWidth as false.
    if (s.gDefScaling == 1 || s.gDefScaling == 2) optScale[s.gDefScaling]->setChecked(true);
    lblDBLoc->setText(gCentralDbPath);
    txtAutoExit->setText(QString::number(s.gAutoExit));
    txtMaxRec->setText(QString::number(s.gMaxRec));
    txtAutoLoad->setText(QString::number(s.gAutoLoad));
    chkStopFirstLast->setChecked(s.gStopFirstLast);
    chkIgnoreLoadErr->setChecked(s.gHideLoadErrors);
    chkPrintDirect->setChecked(s.gPrintDirect);

    // The locked controls are filled all the same, so the user can see the values. Save reads them
    // too, and passes gUserAdmin along with them.
    if (!CurrentUser.gUserAdmin) {
        for (QWidget* adminOnly : std::initializer_list<QWidget*>{fraAutoExit, lblAutoExit, txtAutoExit, fraLoad, lblAutoLoad,
                                                                  txtAutoLoad, chkIgnoreLoadErr})
            adminOnly->setEnabled(false);
    }
}

// Lets the user pick a new central folder and shows it in lblDBLoc. That label is the only place
// the choice is kept until Save, so Close drops it.
void frmSysSet::btnChangeDB_Click()
{
    ui::FileDialogRequest request;
    request.title = QStringLiteral("Central Database Location");
    const QString current = AddTrailingBackslash(gCentralDbPath);
    request.initialDir = FileExists(current + QStringLiteral("CENTRALQ.MDB")) ? current : ProgramFolder();
    request.fileName = QStringLiteral("ZRBSYS.MDB");
    request.filter = QStringLiteral("Central Database|ZRBSYS.MDB");
    request.mustExist = true;
    const std::optional<QString> chosen = ui::prompts().openFile(request);
    // A cancelled file dialog leaves the location shown as it was.
    if (!chosen || chosen->isEmpty()) return;

    // Only the folder counts, whatever file in it was picked.
    const QString folder = AddTrailingBackslash(QFileInfo(*chosen).absolutePath());
    // The dialog may return a file other than the one in the filter, so the folder itself is
    // checked. Picking D:\Data\OTHER.MDB is accepted if ZRBSYS.MDB lies in D:\Data, and otherwise
    // refused with the old location kept.
    if (!FileExists(folder + QStringLiteral("ZRBSYS.MDB"))) {
        ui::MsgBox(QStringLiteral("The Central Database could not be located at ") + folder + QStringLiteral("ZRBSYS.MDB."),
                   ui::vbExclamation);
        return;
    }
    lblDBLoc->setText(folder); // written only by Save
}

// Gathers the controls into one entry and leaves storing to SaveSystemSettings. The numbers are
// handed over as text, without conversion here.
void frmSysSet::btnSave_Click()
{
    SystemSettingsEntry entry;
    // With no drive selected the index is -1, and the field stays at its default instead of
    // receiving a null character.
    if (drvDrive->currentIndex() >= 0) entry.retrievalDrive = drvDrive->currentData().toChar();
    // Taken from the label, so it is either the path FillControls put there or the folder
    // btnChangeDB_Click accepted.
    entry.centralFolder = lblDBLoc->text();
    entry.autoExit = txtAutoExit->text();
    entry.autoLoad = txtAutoLoad->text();
    entry.maxRec = txtMaxRec->text();
    entry.scaleToWidth = optScale[1]->isChecked();
    entry.stopFirstLast = chkStopFirstLast->isChecked();
    entry.ignoreLoadErrors = chkIgnoreLoadErr->isChecked();
    entry.printDirect = chkPrintDirect->isChecked();
    // A true result brings up the message about the changed location. The dialog closes whatever
    // the result is.
    if (SaveSystemSettings(entry, CurrentUser.gUserAdmin)) ui::MsgBox(LocationChangedMessage(), ui::vbInformation);
    hide();
}

// Leaves without saving: edits exist only in the controls, and btnSave_Click is the one place that
// passes them on.
void frmSysSet::btnClose_Click() { hide(); }

// Esc and the close box arrive here and therefore discard the edits like Close.
void frmSysSet::reject() { btnClose_Click(); }

// Each call builds a new dialog, so the controls show the settings in force at that moment and no
// leftover edits.
void ShowSystemSettings(QWidget* owner) { ShowModalDialog<frmSysSet>(owner); }

} // namespace qf
