// The export dialog's window: its three frames and buttons, the first activation, Create Dir,
// the pages options, and OK and Cancel around the export loop.
#include "output/gui/frmCMDir.h"
#include "core/gui/centerform.h"
#include "core/gui/folderbrowser.h"
#include "core/gui/formsupport.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompts.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qf {

// Gathers the folder, base name, file type and page range of an export and runs it from within the
// open dialog. OK copies the boxes into an ExportForm and calls RunExport, passing the dialog
// itself as the ExportControl. Through that interface the export lets events run, asks whether to
// stop, and changes the caption and pointer. While running_ is set, Cancel no longer hides the
// window but may leave a stop mark in its Tag. The view and the JPEG option are held by reference
// and must outlive the dialog.
frmCMDir::frmCMDir(bool imageView, ExportView& view, std::function<qint32()> pageCount, bool& jpegOption, QWidget* parent)
    : ProgramDialog(parent, PointerReset::Never),
      view_(view),
      pageCount_(std::move(pageCount)),
      jpegOption_(jpegOption)
{
    setObjectName(QStringLiteral("frmCMDir"));
    browser_ = new FolderBrowser(this);
    // Frame1 and lblDir belong to the folder browser; the dialog only keeps pointers to them, and
    // lblDir supplies the export folder.
    Frame1 = browser_->Frame1;
    lblDir = browser_->lblDir;

    Frame2 = Named(new QGroupBox(QStringLiteral("File Information"), this), QStringLiteral("Frame2"));
    auto* nameLabel = new QLabel(QStringLiteral("Base Output File Name:"), Frame2);
    txtFileName = Named(new QLineEdit(Frame2), QStringLiteral("txtFileName"));
    txtFileName->setMaxLength(255);
    nameLabel->setBuddy(txtFileName);
    auto* typeLabel = new QLabel(QStringLiteral("Output File Type:"), Frame2);
    cmbType = Named(new QComboBox(Frame2), QStringLiteral("cmbType"));
    typeLabel->setBuddy(cmbType);
    auto* info = new QVBoxLayout(Frame2);
    info->addWidget(nameLabel);
    info->addWidget(txtFileName);
    info->addWidget(typeLabel);
    info->addWidget(cmbType);

    Frame3 = Named(new QGroupBox(QStringLiteral("Pages to Export"), this), QStringLiteral("Frame3"));
    auto* pages = new QGridLayout(Frame3);
    const char* options[3] = {"&All", "&Pages", "&Selection"};
    for (int i = 0; i < 3; ++i) {
        auto* option = Named(new QRadioButton(QLatin1String(options[i]), Frame3), QStringLiteral("optPages(%1)").arg(i));
        optPages.push_back(option);
        // The clicked signal comes from the user's action and not from setChecked, which is why
        // the constructor calls optPages_Click itself after choosing the first option.
        connect(option, &QRadioButton::clicked, this, [this, i] { optPages_Click(i); });
    }
    txtFrom = Named(new QLineEdit(Frame3), QStringLiteral("txtFrom"));
    txtTo = Named(new QLineEdit(Frame3), QStringLiteral("txtTo"));
    const char* rangeLabels[2] = {"&from:", "&to:"};
    for (int i = 0; i < 2; ++i) {
        Label3.push_back(Named(new QLabel(QLatin1String(rangeLabels[i]), Frame3), QStringLiteral("Label3(%1)").arg(i)));
        Label3[size_t(i)]->setBuddy(i == 0 ? txtFrom : txtTo);
    }
    pages->addWidget(optPages[0], 0, 0, 1, 4);
    pages->addWidget(optPages[1], 1, 0);
    pages->addWidget(Label3[0], 1, 1);
    pages->addWidget(txtFrom, 1, 2);
    pages->addWidget(Label3[1], 1, 3);
    pages->addWidget(txtTo, 1, 4);
    pages->addWidget(optPages[2], 2, 0, 1, 4);

    btnCreateDir = MakeButton(this, "btnCreateDir", QStringLiteral("&Create Dir"));
    btnOK = MakeButton(this, "btnOK", QStringLiteral("OK"), true);
    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("Cancel"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addSpacing(TwipsY(this, 240));
    buttons->addWidget(btnCreateDir);
    buttons->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(Frame2);
    right->addWidget(Frame3);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(right);
    layout->addLayout(buttons);
    for (QLineEdit* box : {txtFileName, txtFrom, txtTo}) SelectAllOnEntry(box);

    connect(btnOK, &QPushButton::clicked, this, &frmCMDir::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmCMDir::btnCancel_Click);
    connect(btnCreateDir, &QPushButton::clicked, this, &frmCMDir::btnCreateDir_Click);

    // Load: the program folder's mount point, then the program folder itself.
    CenterForm(this);
    browser_->SetDir1Path(ProgramFolder());
    AlreadyActive = false;
    SetTag(btnCancel, QString());
    // The type code travels as item data, and OK reads it back from the chosen item without
    // relying on its position or text.
    for (const ExportType& t : ExportTypes(imageView)) cmbType->addItem(t.text, t.code);
    cmbType->setCurrentIndex(0);
    optPages[0]->setChecked(true);
    optPages_Click(0);
}

// A window can be activated many times, for instance after a message box closes. Only the first
// activation sets the normal pointer, so a later one does not disturb the busy pointer of a
// running export.
void frmCMDir::Form_Activate()
{
    if (AlreadyActive) return;
    ShowDefaultPointer();
    AlreadyActive = true;
}

void frmCMDir::optPages_Click(int index)
{
    // The range boxes and their labels can be used only with option 1, the page range.
    const bool range = index == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{Label3[0], Label3[1], txtFrom, txtTo}) w->setEnabled(range);
}

void frmCMDir::btnCreateDir_Click()
{
    // An empty result means there is no new folder to show, and the browser stays where it was.
    const QString made = CreateExportFolder(lblDir->text());
    if (!made.isEmpty()) browser_->SetDir1Path(made);
}

// During an export this only marks the Tag; the export learns of it when it next calls StopAsked,
// and the window is hidden by btnOK_Click if the outcome calls for it. No is the default answer,
// so pressing Enter lets the export go on.
void frmCMDir::btnCancel_Click()
{
    if (!running_) {
        hide();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you wish to stop the Export process?"),
                   ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2) == ui::vbYes)
        SetTag(btnCancel, QStringLiteral("STOP"));
}

// Esc therefore asks the question during an export instead of closing the window under it.
void frmCMDir::reject() { btnCancel_Click(); }

void frmCMDir::btnOK_Click()
{
    // Events are handled while the export runs, so OK can be pressed again; this keeps a second
    // export from starting inside the first.
    if (running_) return;
    ExportForm form;
    form.folder = lblDir->text();
    form.baseName = txtFileName->text();
    form.typeText = cmbType->currentText();
    form.typeCode = cmbType->currentData().toInt();
    // The button's index is cast straight to PagesChoice, so the order of the buttons must match
    // the order of that enumeration.
    for (int i = 0; i < 3; ++i)
        if (optPages[size_t(i)]->isChecked()) form.pages = PagesChoice(i);
    form.fromText = txtFrom->text();
    form.toText = txtTo->text();
    // A stop mark left by an earlier run would otherwise end the new export as soon as it asked.
    SetTag(btnCancel, QString());
    // The count is fetched at each press of OK, so it fits the document as it is now and not as it
    // was when the dialog was built.
    const qint32 count = pageCount_();
    running_ = true;
    const ExportOutcome out = RunExport(form, view_, *this, count, jpegOption_);
    running_ = false;
    // The texts go back into the boxes whatever the outcome, so that changes made to the form
    // during the run are visible if the dialog stays open.
    txtFileName->setText(form.baseName);
    txtFrom->setText(form.fromText);
    txtTo->setText(form.toText);
    switch (out.focus) {
    case ExportFocus::FileName: txtFileName->setFocus(); break;
    case ExportFocus::From: txtFrom->setFocus(); break;
    case ExportFocus::To: txtTo->setFocus(); break;
    case ExportFocus::None: break;
    }
    // KeptOpen leaves the dialog up for a correction, with the focus already in the box concerned;
    // the other outcomes hide it.
    if (out.end != ExportEnd::KeptOpen) hide();
}

// Without this a click on Cancel would wait until the export had ended, as btnOK_Click does not
// return to the event loop before then.
void frmCMDir::LetEventsRun() { QCoreApplication::processEvents(); }
// Any text in the Tag counts as a request to stop.
bool frmCMDir::StopAsked() const { return !Tag(btnCancel).isEmpty(); }
void frmCMDir::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
    // Painting at once keeps the window current while the export holds the event loop.
    repaint();
}
void frmCMDir::SetBusyPointer(bool busy) { SetHourglass(busy); }

} // namespace qf
