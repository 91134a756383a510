// The load dialog: its type list and the four option frames, the locations read from and written
// to section LOAD, the jukebox list, the file dialogs, the override box and Start.
#include "load/gui/frmLoadDG.h"
#include "core/gui/centerform.h"
#include "core/gui/drivelist.h"
#include "core/gui/formsupport.h"
#include "core/helpers.h"
#include "core/ini.h"
#include "core/numbers.h"
#include "load/gui/frmProgress.h"
#include "load/gui/frmProjSelect.h"
#include "load/loadfiles.h"
#include "load/loadlists.h"
#include "platform/files/paths.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompts.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace qf {
namespace {

// Gathers what to load and from where, and hands it to a progress window that runs the load. One
// option frame is built per load type; a change in the type list brings that type's frame into
// view and fills it from the LOAD section. The controls themselves hold the choice: Start reads
// them into a request and an append option, and Close writes their text back to the section. Sizes
// and positions are in twips and converted when the controls are placed.
constexpr double kWidth = 6135, kHeight = 5040;
// All four frames share this one place, so only one of them may be in view at a time.
constexpr double kFrameLeft = 120, kFrameTop = 600, kFrameWidth = 5895, kFrameHeight = 3015;
constexpr double kAway = -20000; // a frame out of view

const QString kSection = QStringLiteral("LOAD");
const QString kNotSelected = QStringLiteral("Not Selected");

// The position in this array is the load type: it is the index in cmbType and fraOpt, the LOCTYPE
// value stored and the number BuildFrame switches on. The captions below follow the same order, so
// an entry moved in one array must move in the other, and in the load type constants too.
const char* const kLoadTypes[] = {"CD Drive", "Jukebox", "Other Datagroup Location", "C.A.R. File Import"};
const char* const kFrameCaptions[] = {"CD Drive Options", "Jukebox Options", "Other Datagroup Location Options",
                                      "Import C.A.R. Options"};

QLabel* Label(QWidget* parent, const char* name, const QString& text, double left, double top, double width, double height)
{
    auto* label = Named(new QLabel(text, parent), QString::fromLatin1(name));
    // Plain text keeps Qt from reading a path or caption that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    PlaceTwips(label, left, top, width, height);
    return label;
}

// A label that shows a path: it wraps and shows the path as it is.
QLabel* PathLabel(QWidget* parent, const char* name, double left, double top, double width, double height)
{
    QLabel* label = Label(parent, name, QString(), left, top, width, height);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, double left, double top, double width)
{
    QPushButton* button = MakeButton(parent, name, caption);
    button->setGeometry(TwipsRect(parent, left, top, width, 375));
    return button;
}

} // namespace

frmLoadDG::frmLoadDG(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmLoadDG"));
    setFixedSize(TwipsSize(this, kWidth, kHeight));

    lblType = Label(this, "lblType", QStringLiteral("Load Type:"), 120, 180, 1095, 255);
    cmbType = Named(new QComboBox(this), QStringLiteral("cmbType"));
    cmbType->setGeometry(TwipsRect(this, 1260, 120, 4755, 315));
    lblType->setBuddy(cmbType);

    // BuildFrame also creates btnSetPath, btnSelect and btnCAR, so this loop has to run before the
    // connections below use them.
    for (int t = 0; t < 4; ++t) fraOpt.push_back(BuildFrame(t, kFrameCaptions[t]));

    chkOverwrite =
        Named(new QCheckBox(QStringLiteral("Override Project Append-Only Settings"), this), QStringLiteral("chkOverwrite"));
    chkOverwrite->setGeometry(TwipsRect(this, 120, 3720, 4215, 255));
    const char* const loads[] = {"Full Load", "Append Only"};
    for (int i = 0; i < 2; ++i) {
        auto* option = Named(new QRadioButton(QString::fromLatin1(loads[i]), this), ElementName(QStringLiteral("optLoad"), i));
        option->setGeometry(TwipsRect(this, 480 + i * 1800, 4020, 1575, 255));
        optLoad.push_back(option);
    }
    optLoad[0]->setChecked(true);
    // The two load options stay greyed until chkOverwrite is ticked; Full Load is already marked
    // for that moment.
    for (QRadioButton* option : optLoad) option->setEnabled(false);

    btnStart = Button(this, "btnStart", QStringLiteral("Start"), 3480, 4500, 1215);
    btnStart->setDefault(true);
    btnClose = Button(this, "btnClose", QStringLiteral("Close"), 4800, 4500, 1215);

    // The toggled signal also fires when code changes the tick, which ShowLoadLocationOptions uses
    // to grey the load options for a C.A.R. file.
    connect(chkOverwrite, &QCheckBox::toggled, this, &frmLoadDG::chkOverwrite_Click);
    connect(btnSetPath, &QPushButton::clicked, this, &frmLoadDG::btnSetPath_Click);
    connect(btnSelect, &QPushButton::clicked, this, &frmLoadDG::btnSelect_Click);
    connect(btnCAR, &QPushButton::clicked, this, &frmLoadDG::btnCAR_Click);
    connect(btnStart, &QPushButton::clicked, this, &frmLoadDG::btnStart_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmLoadDG::btnClose_Click);

    // Load.
    CenterForm(this);
    setWindowTitle(QStringLiteral("Load Data Group"));
    // The items go in before the signal is connected: the first item added to an empty combo box
    // becomes current and would otherwise run cmbType_Click too early.
    for (const char* type : kLoadTypes) cmbType->addItem(QString::fromLatin1(type));
    // Selecting a type is the list's Click, as the user's choice is.
    connect(cmbType, &QComboBox::currentIndexChanged, this, &frmLoadDG::cmbType_Click);
    const std::optional<int> stored =
        RoundTo<int>(std::trunc(LeadingNumber(ReadIni(kSection, QStringLiteral("LOCTYPE"), QStringLiteral("0")))));
    // A stored number outside 0 to 3, or one that does not convert, falls back to type 0: a
    // LOCTYPE of 7 opens on CD Drive.
    const int type = stored && *stored >= 0 && *stored <= 3 ? *stored : 0;
    // The signal comes only when the index changes, and adding the items has left it at 0. Going
    // through -1 makes even type 0 a change, so its options are shown; cmbType_Click ignores the
    // -1 itself.
    cmbType->setCurrentIndex(-1);
    cmbType->setCurrentIndex(type);
}

// Builds the frame of one type at the common place and sets the members for its controls. The
// frames lie on top of each other until ShowLoadLocationOptions moves the others away.
QGroupBox* frmLoadDG::BuildFrame(int type, const char* caption)
{
    auto* frame = Named(new QGroupBox(QString::fromLatin1(caption), this), ElementName(QStringLiteral("fraOpt"), type));
    frame->setGeometry(TwipsRect(this, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));
    switch (type) {
    case loadFromCdDrive: {
        QLabel* label = Label(frame, "lblDrive", QStringLiteral("Drive:"), 240, 420, 615, 255);
        drvCD = Named(new QComboBox(frame), QStringLiteral("drvCD"));
        drvCD->setGeometry(TwipsRect(frame, 960, 360, 4695, 315));
        label->setBuddy(drvCD);
        FillDriveList(drvCD);
        // The list starts at the first drive that has a folder, else at C: as on a workstation.
        SelectDrive(drvCD, QLatin1Char('C'));
        // Each row's data is its drive letter, and the first one with a mount wins. When the CD
        // Drive type is shown, the stored CDDRIVE is selected over this choice.
        for (int i = 0; i < drvCD->count(); ++i) {
            if (!DriveMount(drvCD->itemData(i).toChar()).isEmpty()) {
                drvCD->setCurrentIndex(i);
                break;
            }
        }
        break;
    }
    case loadFromJukebox: {
        Label(frame, "lblUncPath", QStringLiteral("UNC Path:"), 240, 360, 915, 255);
        lblJukePath = PathLabel(frame, "lblJukePath", 1200, 360, 4455, 255);
        btnSetPath = Button(frame, "btnSetPath", QStringLiteral("Set Jukebox &Path"), 240, 720, 1935);
        lstJuke = Named(new QListWidget(frame), QStringLiteral("lstJuke"));
        QFont fixed(QStringLiteral("Courier New"));
        // The rows are laid out by character position, so they need a fixed-pitch font; the hint
        // asks for one where Courier New is not installed.
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setPointSizeF(8.25);
        lstJuke->setFont(fixed);
        lstJuke->setSortingEnabled(true);
        lstJuke->setSelectionMode(QAbstractItemView::ExtendedSelection);
        lstJuke->setGeometry(TwipsRect(frame, 240, 1440, 5415, 1455));
        lstJuke->setAccessibleName(frame->title()); // the frame is the list's only caption
        // The date heading stands over the 21st character of the rows.
        const double dateLeft = 240 + 60 + PixelsToTwipsX(frame, QFontMetrics(fixed).horizontalAdvance(QString(20, u'0')));
        // 300 is the list's left edge of 240 plus the same 60 that dateLeft adds, so both headings
        // start from the same base.
        Label(frame, "lblDataGroup", QStringLiteral("Data Group"), 300, 1200, 1695, 255);
        Label(frame, "lblDateLoaded", QStringLiteral("Date Loaded"), dateLeft, 1200, 1695, 255);
        break;
    }
    // The two file types share one layout. The type decides the object names and which pair of
    // members takes the new controls: lblLoc and btnSelect, or lblCAR and btnCAR.
    default: {
        Label(frame, type == loadFromOtherLocation ? "lblLocation" : "lblCarLocation", QStringLiteral("Location:"), 240, 420, 855,
              255);
        QLabel* path = PathLabel(frame, type == loadFromOtherLocation ? "lblLoc" : "lblCAR", 1140, 420, 4515, 735);
        QPushButton* choose = Button(frame, type == loadFromOtherLocation ? "btnSelect" : "btnCAR",
                                     QStringLiteral("&Select Location"), 240, 1320, 1935);
        (type == loadFromOtherLocation ? lblLoc : lblCAR) = path;
        (type == loadFromOtherLocation ? btnSelect : btnCAR) = choose;
        break;
    }
    }
    return frame;
}

// ---- The load type and its options ----

void frmLoadDG::cmbType_Click()
{
    // The constructor's step through -1 arrives here and has no options to show.
    if (cmbType->currentIndex() < 0) return;
    HourglassScope busy(HourglassScope::AtEnd::PointerBefore);
    // Draws the window at once, before reading the options, which for a jukebox means listing a
    // folder, holds up the thread.
    repaint();
    ShowLoadLocationOptions(cmbType->currentIndex());
}

// Works in two ways: for a type that is not current it only selects it and returns, and the signal
// brings the call back through cmbType_Click with T current. The second call does the showing.
void frmLoadDG::ShowLoadLocationOptions(int T)
{
    if (T < 0 || T > 3) return;
    // Selecting another type raises the list's Click, which shows that type's options.
    if (cmbType->currentIndex() != T) {
        cmbType->setCurrentIndex(T);
        return;
    }
    // The frames are moved out of view rather than hidden, so they are disabled as well: their
    // controls must not take the focus, and the two Select Location buttons share the same access
    // key.
    for (QGroupBox* frame : fraOpt) {
        frame->move(TwipsX(this, kAway), frame->y());
        frame->setEnabled(false);
    }
    // Undoes what an earlier visit to the C.A.R. type did to the box; the C.A.R. case below
    // disables it again.
    chkOverwrite->setEnabled(true);
    QGroupBox* shown = fraOpt[size_t(T)];
    shown->move(TwipsX(this, kFrameLeft), shown->y());
    shown->setEnabled(true);

    switch (T) {
    case loadFromCdDrive:
        // Without a stored entry the drive is D:. Only the first two characters count, the same
        // part that SaveLoadLocationOptions writes.
        SelectDrive(drvCD, DriveLetter(ReadIni(kSection, QStringLiteral("CDDRIVE"), QStringLiteral("D:")).left(2)));
        break;
    case loadFromJukebox: {
        const QString stored = ReadIni(kSection, QStringLiteral("JUKELOC"), QString());
        if (NoLocation(stored)) {
            lstJuke->clear();
            lblJukePath->setText(kNotSelected);
            break;
        }
        const QString folder = AddTrailingBackslash(stored);
        lblJukePath->setText(folder);
        FillJukeboxList(folder);
        break;
    }
    case loadFromOtherLocation:
    case loadCarFile: {
        if (T == loadCarFile) {
            // Clearing a tick greys the load options through chkOverwrite_Click, and
            // ChosenAppendOption then answers appendByProject for a C.A.R. file.
            chkOverwrite->setChecked(false);
            chkOverwrite->setEnabled(false);
        }
        // The stored path is shown only if it names a location and ListedFile accepts it;
        // otherwise the label reads Not Selected.
        const QString stored = ReadIni(kSection, QLatin1String(T == loadCarFile ? "CARLOC" : "OTHERLOC"), QString());
        (T == loadCarFile ? lblCAR : lblLoc)->setText(!NoLocation(stored) && ListedFile(stored) ? stored : kNotSelected);
        break;
    }
    default: break;
    }
}

void frmLoadDG::chkOverwrite_Click()
{
    for (QRadioButton* option : optLoad) option->setEnabled(chkOverwrite->isChecked());
}

void frmLoadDG::FillJukeboxList(const QString& folder)
{
    // Refilling starts from an empty list, so the rows selected before are no longer selected
    // afterwards.
    lstJuke->clear();
    lstJuke->addItems(JukeboxRows(folder));
}

// ---- Choosing a location ----

void frmLoadDG::btnSetPath_Click()
{
    const QString typed =
        ui::InputBox(QStringLiteral("Please enter the full UNC path to the jukebox."), QStringLiteral("Set Jukebox Path"))
            .trimmed()
            .toUpper();
    // An empty answer leaves the present path and list alone.
    if (typed.isEmpty()) return;
    const QString folder = AddTrailingBackslash(typed);
    // The folder is tested before anything changes, so a path that cannot be listed leaves the
    // label and the rows as they were.
    if (!ListableHostFolder(folder)) {
        ui::MsgBox(QStringLiteral("Unable to locate path ") + folder + QLatin1Char('.'), ui::vbInformation);
        return;
    }
    // The new path lives in the label only, where Start reads it; the LOAD section gets it on
    // Close.
    lblJukePath->setText(folder);
    FillJukeboxList(folder);
}

void frmLoadDG::ChooseFile(QLabel* label, const QString& title, const QString& filter)
{
    ui::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.filterIndex = 1;
    request.initialDir = AddTrailingBackslash(ProgramFolder());
    request.mustExist = true;
    const std::optional<QString> chosen = ui::prompts().openFile(request);
    // A cancelled dialog gives no value, and the label keeps its text.
    if (chosen) label->setText(chosen->trimmed().toUpper());
}

void frmLoadDG::btnSelect_Click()
{
    // The filter is a row of description and pattern pairs parted by bars, so each description
    // must be followed by its file name.
    ChooseFile(lblLoc, QStringLiteral("Locate Data Group"),
               QStringLiteral("Data Group Database|DATAGRP.MDB|Tidewell Data Group|COLDGRP.DAT|Orbi-Set Database|CDSTAMP.MDB|"
                              "External Data Group|DATAGRP.EXT"));
}

void frmLoadDG::btnCAR_Click()
{
    ChooseFile(lblCAR, QStringLiteral("Locate C.A.R. File"), QStringLiteral("C.A.R. File|*.TXT|All Files|*.*"));
}

// ---- Start and Close ----

qint16 frmLoadDG::ChosenAppendOption() const
{
    // The radio buttons count only while the box is ticked: with Append Only marked and the box
    // then cleared, the answer is still appendByProject.
    if (!chkOverwrite->isChecked()) return appendByProject;
    return optLoad[1]->isChecked() ? appendOnly : appendFullLoad;
}

// Fills in the fields of every type, whichever is chosen; Type tells which of them applies.
LoadRequest frmLoadDG::ChosenSource()
{
    LoadRequest request;
    request.Type = cmbType->currentIndex();
    request.CdDrive = drvCD->currentText();
    request.JukeboxPath = lblJukePath->text();
    // The rows are taken in list order, which is sorted, not in the order they were clicked.
    for (int i = 0; i < lstJuke->count(); ++i)
        if (lstJuke->item(i)->isSelected()) request.SelectedJukeboxRows.push_back(lstJuke->item(i)->text());
    request.OtherLocation = lblLoc->text();
    request.CarFile = lblCAR->text();
    // The callback holds this dialog's pointer, so the dialog must outlive the request. It does in
    // btnStart_Click, where the progress window holding the request is destroyed first.
    request.PickProject = [this] { return PickLoadProject(this); };
    return request;
}

void frmLoadDG::btnStart_Click()
{
    HourglassScope busy;
    LoadSourceEnd end = LoadSourceEnd::Stopped;
    {
        // The append option and the request must be set before RunModal. The inner block destroys
        // the progress window before the jukebox list is read again.
        frmProgress progress(this);
        progress.run.AppendOption = ChosenAppendOption();
        progress.Request = ChosenSource();
        progress.RunModal();
        // A run that recorded no end counts as Stopped, and the jukebox list is then not
        // refreshed.
        end = progress.SourceEnd.value_or(LoadSourceEnd::Stopped);
    }
    // The rows show the load dates the run has just written.
    if (end == LoadSourceEnd::Finished && cmbType->currentIndex() == loadFromJukebox) {
        FillJukeboxList(lblJukePath->text());
    }
}

void frmLoadDG::SaveLoadLocationOptions()
{
    WriteIni(kSection, QStringLiteral("LOCTYPE"), QString::number(cmbType->currentIndex()));
    // Only the first two characters of the drive row are kept, such as E: from a row with more
    // text after it.
    WriteIni(kSection, QStringLiteral("CDDRIVE"), drvCD->currentText().left(2).trimmed().toUpper());
    WriteIni(kSection, QStringLiteral("JUKELOC"), lblJukePath->text());
    WriteIni(kSection, QStringLiteral("OTHERLOC"), lblLoc->text());
    WriteIni(kSection, QStringLiteral("CARLOC"), lblCAR->text());
}

void frmLoadDG::btnClose_Click()
{
    ShowHourglass();
    SaveLoadLocationOptions();
    hide(); // ends the modal display; the opener discards the dialog
}

// Esc takes the same way as Close, so the locations are saved then too.
void frmLoadDG::reject() { btnClose_Click(); }

void frmLoadDG::closeEvent(QCloseEvent* event)
{
    // The close box does what Close does; the dialog is hidden, not unloaded.
    event->ignore();
    btnClose_Click();
}

void ShowLoadDataGroup(QWidget* owner) { ShowModalDialog<frmLoadDG>(owner); }

} // namespace qf
