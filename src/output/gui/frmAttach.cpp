// The attachment editor: the entry panel and file box, Browse through the open-file request, and
// Save normalising the values into the boxes, testing the file and attaching or altering.
#include "output/gui/frmAttach.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/helpers.h"
#include "core/session.h"
#include "output/attach.h"
#include "output/gui/indexentrypanel.h"
#include "platform/ui/prompts.h"
#include "viewer/display.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qf {

// Collects index values and a file path, either for a new external document or for one already
// attached. DocID decides which of the two Save performs, and ShowDocument fills the boxes for an
// alteration, so a caller that alters sets both before exec. Save normalises the values, checks
// the file and then writes; the result for the caller is left in the Tag of btnClose.
frmAttach::frmAttach(QWidget* parent, std::function<void(const QString&)> setInfoLine)
    : ProgramDialog(parent),
      setInfoLine_(std::move(setInfoLine))
{
    setObjectName(QStringLiteral("frmAttach"));
    setWindowTitle(QStringLiteral("Attach External Document"));
    setFixedSize(TwipsSize(this, 4575, 5250));
    panel = new IndexEntryPanel(this, 3420, kAttachViewportHeight);
    Frame2 = Named(new QGroupBox(QStringLiteral("File Attachment"), this), QStringLiteral("Frame2"));
    PlaceTwips(Frame2, 120, 3540, 4335, 1155);
    Label1 = Named(new QLabel(QStringLiteral("File Name:"), Frame2), QStringLiteral("Label1"));
    PlaceTwips(Label1, 180, 360, 800, 255);
    txtFile = Named(new QLineEdit(Frame2), QStringLiteral("txtFile"));
    PlaceTwips(txtFile, 1020, 300, 3135, 315);
    Label1->setBuddy(txtFile);
    txtFile->setAccessibleName(QStringLiteral("File Name:"));
    SelectAllOnEntry(txtFile);
    btnBrowse = MakeButton(Frame2, "btnBrowse", QStringLiteral("&Browse"));
    PlaceTwips(btnBrowse, 1020, 660, 1215, 375);
    btnSave = MakeButton(this, "btnSave", QStringLiteral("Save"), true);
    PlaceTwips(btnSave, 1980, 4800, 1215, 375);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    PlaceTwips(btnClose, 3240, 4800, 1215, 375);
    connect(btnBrowse, &QPushButton::clicked, this, &frmAttach::btnBrowse_Click);
    connect(btnSave, &QPushButton::clicked, this, &frmAttach::btnSave_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmAttach::btnClose_Click);

    // Load.
    CenterForm(this);
    // The panel starts with empty values as for a new attachment; ShowDocument fills it a second
    // time for an alteration.
    panel->SetupIndexes({});
    SetTag(btnClose, QStringLiteral("0"));
}

// This does not set DocID. It only fills the boxes and makes Save compare against the values shown
// here.
void frmAttach::ShowDocument(const FieldTexts& values, const QString& file)
{
    panel->SetupIndexes(values);
    txtFile->setText(file);
    altering_ = true;
}

void frmAttach::IDCheckVisibility(qint16 IDNum) { panel->IDCheckVisibility(IDNum); }

void frmAttach::btnBrowse_Click()
{
    ui::FileDialogRequest request;
    request.title = QStringLiteral("Attach External Document");
    // This covers only files picked in the dialog. A path typed into the box is checked by Save.
    request.mustExist = true;
    // Cancelling leaves the box as it was. The path keeps its letter case: upper-cased it would
    // name another file, or none, on this system.
    if (const std::optional<QString> chosen = ui::prompts().openFile(request)) txtFile->setText(TrimSpaces(*chosen));
}

void frmAttach::btnSave_Click()
{
    const FieldTexts shown = panel->Shown();
    // A new document has no earlier values to compare with, so null is passed in place of the
    // shown texts.
    saved_ = NormalisedEdit(CurrentProject, panel->Values(), altering_ ? &shown : nullptr, EditRules::Attach);
    // The normalised values go back into the boxes before the file is checked, so they stay there
    // even when Save then stops at a bad path.
    panel->SetValues(saved_.values);

    HourglassScope busy;
    // The cleaned path is put into the box and read back from it, so the path checked and stored
    // is the one the user sees.
    txtFile->setText(CleanAttachPath(txtFile->text()));
    const QString path = txtFile->text();
    switch (CheckAttachFile(path)) {
    case AttachFileCheck::Empty:
        // The busy scope is still open here, so the normal pointer is set before the message waits
        // for an answer.
        ShowDefaultPointer();
        ui::MsgBox(QStringLiteral("Please select a file for this document."), ui::vbInformation);
        txtFile->setFocus();
        return;
    case AttachFileCheck::Invalid:
        ShowDefaultPointer();
        ui::MsgBox(QStringLiteral("Invalid file location for this document."), ui::vbInformation);
        txtFile->setFocus();
        return;
    case AttachFileCheck::Usable: break;
    }
    if (DocID != 0) {
        // A failed update keeps the window open and leaves CurrentDocument unchanged, although
        // saved_ already holds the new edit.
        if (!UpdateAttachedDocument(CurrentProject.gProjID, DocID, saved_, path)) return;
        // An attached document keeps its file path as the first page entry. An empty list has no
        // entry 0 to assign to, so the path is appended.
        if (CurrentDocument.gDocPages.isEmpty())
            CurrentDocument.gDocPages.append(path);
        else
            CurrentDocument.gDocPages[0] = path;
        // Slots with a type below 1 are emptied here, whereas the index editor leaves them as they
        // were.
        for (int k = 1; k <= kProjectFieldSlots; ++k)
            CurrentDocument.gDocValue[k] = saved_.types[k] >= 1 ? saved_.values[k] : QString();
        if (setInfoLine_) setInfoLine_(InformationLine());
        SetTag(btnClose, QStringLiteral("0"));
    } else {
        // The Tag takes the number returned for the new document. btnAttachDoc_Click adds a grid
        // row only when it is above 0.
        SetTag(btnClose, QString::number(AddAttachedDocument(CurrentProject.gProjID, saved_, path)));
    }
    hide();
}

void frmAttach::btnClose_Click()
{
    // Resetting the Tag tells the caller that nothing was attached.
    SetTag(btnClose, QStringLiteral("0"));
    hide();
}

void frmAttach::reject() { btnClose_Click(); }

void frmAttach::closeEvent(QCloseEvent* event)
{
    // The event is refused, so the window is hidden by btnClose_Click, which also resets the Tag.
    event->ignore();
    btnClose_Click();
}

} // namespace qf
