// The migration target window: the MIGRATE settings loaded and saved, Select through the folder
// picker, the Start checks, a new data group made with the QFER files, the writer run with Stop.
#include "datagroups/gui/frmMigDG.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/gui/frmGetDir.h"
#include "core/helpers.h"
#include "core/numbers.h"
#include "datagroups/migtarget.h"
#include "db/creators.h"
#include "platform/files/paths.h"
#include "platform/ui/prompts.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

using namespace qf::ui;

namespace {

// Collects the target of a migration, checks it and runs the writer from within the Start handler.
// The constructor restores the saved settings, and the location decides whether the identity boxes
// are typed in or filled and locked from an existing group. Start cleans and checks the input,
// creates the group's databases if the location holds none, then lends this window to the writer
// as its progress display. The text of btnStart is the running state and its Tag the stop request,
// so both must be set in order around the run. Closing saves the settings and is refused while the
// writer runs.
QString HostPath(const QString& path) { return ResolvePath(path).value_or(ToSlashes(path)); }

bool HoldsDataGroup(const QString& location)
{
    return location != kLocationNotSet && QFileInfo(HostPath(location + QStringLiteral("DATAGRP.MDB"))).isFile();
}

// Takes a size in bytes and gives it as text in megabytes, as the size box shows it.
QString MegabytesText(float bytes) { return QString::number(SizeInMB(bytes)); }

} // namespace

frmMigDG::frmMigDG(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmMigDG"));
    setWindowTitle(QStringLiteral("Migrate to Data Group"));
    for (const char* title : {"Data Group Location", "Data Group Information", "Migration Options"}) {
        Frame1.push_back(Named(new QGroupBox(QLatin1String(title), this), QStringLiteral("Frame1(%1)").arg(Frame1.size())));
    }
    lblLocation = Named(new QLabel(QStringLiteral("Location:"), Frame1[0]), QStringLiteral("Label1(0)"));
    lblLoc = Named(new QLabel(kLocationNotSet, Frame1[0]), QStringLiteral("lblLoc"));
    lblLoc->setAccessibleName(lblLocation->text());
    btnSelect = MakeButton(Frame1[0], "btnSelect", QStringLiteral("S&elect"));
    auto* locLayout = new QHBoxLayout(Frame1[0]);
    locLayout->addWidget(lblLocation);
    locLayout->addWidget(lblLoc, 1);
    locLayout->addWidget(btnSelect);

    auto* info = new QFormLayout(Frame1[1]);
    // Builds one labelled row of the form. The edit pointer is taken by reference, so the call
    // also sets the member that the other methods use. The buddy lets the label name its box for
    // keyboard and accessibility use.
    const auto box = [&](QLineEdit*& edit, const char* name, const char* label, int maxLength) {
        edit = Named(new QLineEdit(Frame1[1]), QLatin1String(name));
        edit->setMaxLength(maxLength);
        SelectAllOnEntry(edit);
        auto* caption = new QLabel(QLatin1String(label), Frame1[1]);
        caption->setBuddy(edit);
        info->addRow(caption, edit);
    };
    box(txtClientName, "txtClientName", "Client Name:", 255);
    box(txtProjName, "txtProjName", "Project Name:", 255);
    box(txtClientID, "txtClientID", "ID Number:", 4);
    box(txtDGNum, "txtDGNum", "Data Group Number:", 4);
    box(txtSize, "txtSize", "Current Size (MB):", 32767);
    box(txtMaxSize, "txtMaxSize", "Max. Size (MB):", 6);
    // The size is only displayed: it comes from an existing group's file or from the writer
    // through SetSizeText.
    txtSize->setReadOnly(true);

    auto* options = new QVBoxLayout(Frame1[2]);
    chkRemove = Named(new QCheckBox(QStringLiteral("&Remove Documents from Migration DB after Transfer"), Frame1[2]),
                      QStringLiteral("chkRemove"));
    chkReUse = Named(new QCheckBox(QStringLiteral("&Migrate Documents that have already been Processed"), Frame1[2]),
                     QStringLiteral("chkReUse"));
    chkRemoveCent = Named(new QCheckBox(QStringLiteral("Remove Documents from &Central DB after Transfer"), Frame1[2]),
                          QStringLiteral("chkRemoveCent"));
    for (QCheckBox* c : {chkRemove, chkReUse, chkRemoveCent}) options->addWidget(c);

    btnStart = MakeButton(this, "btnStart", QStringLiteral("&Start"), true);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnStart);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* f : Frame1) layout->addWidget(f);
    layout->addLayout(buttons);

    connect(btnSelect, &QPushButton::clicked, this, &frmMigDG::btnSelect_Click);
    connect(btnStart, &QPushButton::clicked, this, &frmMigDG::btnStart_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmMigDG::btnClose_Click);

    // Load.
    CenterForm(this);
    const MigrateSettings settings = ReadMigrateSettings();
    // The order matters: ClearIdentity empties and unlocks the boxes that ShowExistingGroup may
    // fill and lock, and that method reads its location from lblLoc, so the label is set before it
    // is called.
    ClearIdentity();
    lblLoc->setText(settings.location);
    // A saved location whose group cannot be read is dropped without a message, while
    // btnSelect_Click reports the same case.
    if (HoldsDataGroup(settings.location) && !ShowExistingGroup()) lblLoc->setText(kLocationNotSet);
    chkRemove->setChecked(settings.remove);
    chkReUse->setChecked(settings.reuse);
    txtMaxSize->setText(settings.maxSize);
    chkRemoveCent->setChecked(settings.removeCentral);
}

// Puts the identity back to that of a new group: empty and open for typing. The project name and
// the maximum size do not belong to the identity and keep their text.
void frmMigDG::ClearIdentity()
{
    for (QLineEdit* b : {txtClientName, txtClientID, txtDGNum}) {
        b->clear();
        b->setReadOnly(false);
    }
    txtSize->clear();
}

bool frmMigDG::ShowExistingGroup()
{
    // An empty client name is the sign that reading failed. It is tested before a box is touched,
    // so a false return leaves the boxes as they were.
    DataGroupIdentity identity;
    ReadDataGroupInfo(lblLoc->text() + QStringLiteral("DATAGRP.MDB"), identity);
    if (identity.clientName.isEmpty()) return false;
    txtClientName->setText(identity.clientName);
    txtClientID->setText(identity.clientId);
    txtDGNum->setText(identity.number);
    // The identity of an existing group is fixed, so its boxes are locked; ClearIdentity opens
    // them again when another location is selected.
    for (QLineEdit* b : {txtClientName, txtClientID, txtDGNum}) b->setReadOnly(true);
    txtSize->setText(MegabytesText(identity.size));
    return true;
}

void frmMigDG::btnSelect_Click()
{
    // The old choice is given up before the picker opens, so cancelling leaves the location unset
    // and the identity empty.
    lblLoc->setText(kLocationNotSet);
    ClearIdentity();
    ShowHourglass();
    QString folder;
    {
        frmGetDir picker(this);
        picker.setWindowTitle(QStringLiteral("Data Group Location"));
        picker.exec();
        // A Tag on the picker's Cancel button marks a cancelled choice. It has to be read inside
        // this block, while the picker still exists; an empty folder then stands for no choice.
        if (Tag(picker.btnCancel).isEmpty()) folder = picker.lblDir->text().toUpper();
    }
    if (folder.isEmpty()) {
        ShowDefaultPointer();
        return;
    }
    lblLoc->setText(DataGroupLocationIn(folder));
    if (HoldsDataGroup(lblLoc->text()) && !ShowExistingGroup()) {
        MsgBox(QStringLiteral("Error Loading Data Group Information."), vbExclamation);
        lblLoc->setText(kLocationNotSet);
    }
    ShowDefaultPointer();
}

// Writing the text back shows the user exactly the value that is checked and used: " O'Neil "
// becomes "ONEIL". A box holding only blanks or apostrophes comes out empty.
QString frmMigDG::Cleaned(QLineEdit* box) const
{
    const QString text = RemoveAll(box->text(), QStringLiteral("'")).trimmed().toUpper();
    box->setText(text);
    return text;
}

void frmMigDG::Refuse(const QString& message, int icon, QWidget* focus)
{
    MsgBox(message, icon);
    focus->setFocus();
}

void frmMigDG::btnStart_Click()
{
    // During a run the same button is Stop, so this handler is entered a second time while the
    // first call is still inside MigrateToDataGroup. It only leaves a mark and returns; the outer
    // call finishes the run.
    if (btnStart->text() == QStringLiteral("Stop")) {
        // Runs inside the writer's pause for events; the writer reads the tag when it ends.
        if (MsgBox(QStringLiteral("Stop the current migration process?"), vbYesNo | vbQuestion | vbDefaultButton1) == vbYes)
            SetTag(btnStart, QStringLiteral("1"));
        return;
    }
    // A mark left by an earlier run would make StopAsked true at once.
    SetTag(btnStart, QString());
    QString location = lblLoc->text();
    if (location.isEmpty() || location.toUpper() == QStringLiteral("<NOT SET>"))
        return Refuse(QStringLiteral("Please select a location."), vbInformation, btnSelect);
    if (!location.endsWith(QLatin1Char('\\'))) location += QLatin1Char('\\');
    if (!QFileInfo(HostPath(location.left(location.size() - 1))).isDir())
        return Refuse(QStringLiteral("The selected path ") + location + QStringLiteral(" does not exist."), vbExclamation,
                      btnSelect);
    const QString clientName = Cleaned(txtClientName);
    if (clientName.isEmpty()) return Refuse(QStringLiteral("Please enter a valid Client Name."), vbInformation, txtClientName);
    const QString projName = Cleaned(txtProjName);
    if (projName.isEmpty()) return Refuse(QStringLiteral("Please enter a valid Project Name."), vbInformation, txtProjName);
    // The id and the number name the group's folder: letters and digits only.
    const QString clientId = Cleaned(txtClientID);
    if (!IsFolderNamePart(clientId)) return Refuse(QStringLiteral("Please enter a valid ID Code."), vbInformation, txtClientID);
    txtDGNum->setText(txtDGNum->text().trimmed().toUpper());
    const std::optional<QString> number = DataGroupNumberOf(txtDGNum->text());
    if (!number) return Refuse(QStringLiteral("Please enter a valid Data Group Number."), vbInformation, txtDGNum);
    // The box gets the number in the form DataGroupNumberOf returns, the same form that goes to
    // the new databases and the writer.
    txtDGNum->setText(*number);
    txtMaxSize->setText(txtMaxSize->text().trimmed());
    // The negated comparison refuses zero and negative numbers alike.
    if (!(LeadingNumber(txtMaxSize->text()) > 0))
        return Refuse(QStringLiteral("Please enter a valid Maximum Data Group Size."), vbInformation, txtMaxSize);

    const QString caption = windowTitle();
    ShowHourglass();
    // An existing group is used as it stands; its databases are neither created again nor given
    // the program's files.
    if (!HoldsDataGroup(location)) {
        SetCaption(QStringLiteral("Creating New Data Group..."));
        // On failure the window stays open with its caption restored, and as SetRunning has not
        // been called yet, the button still reads Start and the user can try again.
        if (!db::CreateDataGroupDB(HostPath(location), clientName, clientId, *number)) {
            MsgBox(QStringLiteral("Unable to create data group databases."), vbExclamation);
            ShowDefaultPointer();
            setWindowTitle(caption);
            return;
        }
        SetCaption(QStringLiteral("Copying E.R. Files..."));
        CopyProgramSubfolder(QStringLiteral("QFER"), location);
    }
    SetCaption(QStringLiteral("Performing Migration..."));
    // Must precede the writer: it turns the button into Stop, which is how a click during the run
    // is told from a new start.
    SetRunning(true);
    MigrationRequest request;
    request.DGLocation = location;
    request.RemoveFromMigDB = chkRemove->isChecked();
    request.RemoveFromCentral = chkRemoveCent->isChecked();
    request.ReUseProcessed = chkReUse->isChecked();
    request.MaxSizeMB = MaxSizeArgument(txtMaxSize->text());
    request.ClientID = clientId;
    request.DGNumber = *number;
    request.SourceProjID = SourceProjID;
    request.DGProjName = projName;
    // The call returns only when the migration has ended. Until then the writer uses this window
    // for captions, size, events and the stop request.
    const MigrationOutcome outcome = MigrateToDataGroup(request, *this);
    const QString message = MigrationEndMessage(outcome);
    if (!message.isEmpty()) MsgBox(message, vbInformation);
    // Has to come before btnClose_Click, which returns without closing unless the button reads
    // Start again.
    SetRunning(false);
    btnClose_Click();
}

// Disables the location and options for the run but leaves btnStart enabled, as it is the way to
// stop. The identity boxes become read-only and are not unlocked at the end, because the window
// closes right after the run.
void frmMigDG::SetRunning(bool running)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1[0], Frame1[2], btnSelect, lblLoc, lblLocation})
        w->setEnabled(!running);
    for (QLineEdit* b : {txtClientName, txtClientID, txtProjName, txtDGNum, txtMaxSize})
        if (running) b->setReadOnly(true);
    btnStart->setText(running ? QStringLiteral("Stop") : QStringLiteral("&Start"));
    btnClose->setEnabled(!running);
}

void frmMigDG::SetCaption(const QString& text)
{
    setWindowTitle(text);
    repaint();
}

void frmMigDG::SetSizeText(const QString& text)
{
    txtSize->setText(text);
    txtSize->repaint();
}

// The writer holds the GUI thread, so a click on Stop is only delivered here.
void frmMigDG::LetEventsRun() { QApplication::processEvents(); }

bool frmMigDG::StopAsked() const { return !Tag(btnStart).isEmpty(); }

void frmMigDG::btnClose_Click()
{
    // Also covers Esc and the close box, which both come through here: during a run they do
    // nothing.
    if (btnStart->text() != QStringLiteral("&Start")) return;
    ShowHourglass();
    MigrateSettings s;
    s.location = lblLoc->text();
    s.remove = chkRemove->isChecked();
    s.reuse = chkReUse->isChecked();
    s.maxSize = txtMaxSize->text();
    s.removeCentral = chkRemoveCent->isChecked();
    WriteMigrateSettings(s);
    hide();
}

void frmMigDG::reject() { btnClose_Click(); }

void frmMigDG::closeEvent(QCloseEvent* event)
{
    // Ignoring the event leaves the decision to btnClose_Click, which hides the window or, during
    // a run, keeps it open.
    event->ignore();
    btnClose_Click();
}

} // namespace qf
