// The index field dialog: its controls, the type list refilling the formats, the stored field shown
// at activation, and OK's checks and writes for a field of a saved project.
#include "projects/gui/frmIndex.h"
#include "core/fieldtype.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "platform/ui/prompts.h"
#include "projects/fieldchoices.h"
#include "projects/fielddefs.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qf {

// Edits one index field and hands the result back through the public variables, which the caller
// sets before exec() and reads after it. The constructor fills the type list and its formats, and
// activation copies an existing field into the controls. OK checks the name, writes the name and
// wildcard mode at once for an existing field of a saved project, and then fills the variables.
// Cancel, Esc and closing the window all end in btnCancel_Click, which marks the Tag of btnCancel.
frmIndex::frmIndex(qint32 projectNumber, const QStringList& fieldList, QWidget* parent)
    : ProgramDialog(parent),
      projectNumber_(projectNumber),
      fieldList_(fieldList)
{
    setObjectName(QStringLiteral("frmIndex"));
    Frame1 = Named(new QGroupBox(QStringLiteral("Index Information"), this), QStringLiteral("Frame1"));
    const char* labels[] = {"Index Field Name:", "Field Type:", "Field Format:"};
    for (int i = 0; i < 3; ++i)
        Label1[size_t(i)] = Named(new QLabel(QLatin1String(labels[i]), Frame1), QStringLiteral("Label1(%1)").arg(i));
    txtName = Named(new QLineEdit(Frame1), QStringLiteral("txtName"));
    txtName->setMaxLength(255);
    SelectAllOnEntry(txtName);
    cmbType = Named(new QComboBox(Frame1), QStringLiteral("cmbType"));
    cmbFormat = Named(new QComboBox(Frame1), QStringLiteral("cmbFormat"));
    Label1[0]->setBuddy(txtName);
    Label1[1]->setBuddy(cmbType);
    Label1[2]->setBuddy(cmbFormat);
    Label2 = Named(new QLabel(QStringLiteral("Automatically Add Wildcards to:"), Frame1), QStringLiteral("Label2"));
    const char* options[] = {"None", "Start of Criteria", "End of Criteria", "Start and End of Criteria"};
    for (int i = 0; i < 4; ++i)
        optWildCard[size_t(i)] =
            Named(new QRadioButton(QLatin1String(options[i]), Frame1), QStringLiteral("optWildCard(%1)").arg(i));
    // The four buttons share Frame1 as parent, so Qt keeps them exclusive; checking one here means
    // OK finds a mode even if the user touches none.
    optWildCard[0]->setChecked(true);

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(txtName, 0, 1);
    grid->addWidget(Label1[1], 1, 0);
    grid->addWidget(cmbType, 1, 1);
    grid->addWidget(Label1[2], 2, 0);
    grid->addWidget(cmbFormat, 2, 1);
    grid->addWidget(Label2, 3, 0, 1, 2);
    for (int i = 0; i < 4; ++i) grid->addWidget(optWildCard[size_t(i)], 4 + i, 1);

    btnOK = MakeButton(this, "btnOK", QStringLiteral("OK"), true);
    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(cmbType, &QComboBox::currentIndexChanged, this, &frmIndex::cmbType_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmIndex::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmIndex::btnCancel_Click);

    // Load.
    CenterForm(this);
    // Empty until btnCancel_Click sets it, which is how the caller tells OK from Cancel.
    SetTag(btnCancel, QString());
    for (const projects::FieldTypeChoice& t : projects::kFieldTypeChoices) cmbType->addItem(QLatin1String(t.caption), t.code);
    cmbType->setCurrentIndex(projects::kTextTypePosition);
    // currentIndexChanged comes only when the index really changes, so this direct call makes sure
    // the formats match the type selected at the start.
    cmbType_Click();
}

// Starts from an empty, disabled format list and enables it only when the type has formats. A type
// without formats therefore leaves the list empty, and OK then returns an empty IDFormat.
void frmIndex::cmbType_Click()
{
    cmbFormat->clear();
    cmbFormat->setEnabled(false);
    Label1[2]->setEnabled(false);
    if (cmbType->currentIndex() < 0) return;
    const QStringList formats = projects::FieldFormatsOf(qint16(cmbType->currentData().toInt()));
    if (formats.isEmpty()) return;
    cmbFormat->addItems(formats);
    cmbFormat->setCurrentIndex(0);
    cmbFormat->setEnabled(true);
    Label1[2]->setEnabled(true);
}

void frmIndex::Form_Activate()
{
    if (IDNum > 0) {
        txtName->setText(IDName);
        // Keeps the stored name, so that OK asks for a rename only when the text differs from it.
        SetTag(txtName, IDName);
        // The type has to be selected before the format, because changing it runs cmbType_Click,
        // which refills cmbFormat. A type or format not found in its list leaves the current
        // selection alone.
        const int type = projects::FieldTypePosition(IDType);
        if (type >= 0) cmbType->setCurrentIndex(type);
        const int format = cmbFormat->findText(IDFormat, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (format >= 0) cmbFormat->setCurrentIndex(format);
        // In a saved project the type and format of an existing field cannot be changed here. This
        // comes after the type is selected, since cmbType_Click may enable the format list again.
        if (projectNumber_ > 0) {
            for (QWidget* w : {static_cast<QWidget*>(cmbType), static_cast<QWidget*>(cmbFormat), static_cast<QWidget*>(Label1[1]),
                               static_cast<QWidget*>(Label1[2])})
                w->setEnabled(false);
        }
        // The range check protects the array index; a mode outside 0 to 3 leaves the buttons as
        // they are.
        if (IDWildcards >= 0 && IDWildcards <= 3) optWildCard[size_t(IDWildcards)]->setChecked(true);
    }
    txtName->setFocus();
    txtName->selectAll();
}

// Leaves the dialog open when the name is empty, already taken or its rename fails, and the ID
// variables then keep their former values. They are assigned only after the checks.
void frmIndex::btnOK_Click()
{
    ShowHourglass();
    const QString name = projects::CleanedName(txtName->text());
    txtName->setText(name);
    if (name.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter an index field name."), ui::vbInformation);
        ShowDefaultPointer();
        txtName->setFocus();
        return;
    }
    // The mode is the index of the checked button: "End of Criteria" is button 2 and gives mode 2.
    qint16 mode = 0;
    for (int i = 0; i < 4; ++i)
        if (optWildCard[size_t(i)]->isChecked()) {
            mode = qint16(i);
            break;
        }
    if (IDNum == 0 || projectNumber_ <= 0) {
        // A new field, or a field of a project not saved yet: no other field may carry the name.
        const int taken = projects::FieldNamePosition(fieldList_, name, IDNum);
        if (taken > 0) {
            ui::MsgBox(name + QStringLiteral(" is already in use by index field #") + QString::number(taken) + QLatin1Char('.'),
                       ui::vbInformation);
            ShowDefaultPointer();
            return;
        }
    } else {
        // An unchanged name skips the rename. When RenameIndexField returns false, the wildcard
        // mode is not written either.
        if (name != Tag(txtName) && !projects::RenameIndexField(projectNumber_, IDNum, name)) {
            ShowDefaultPointer();
            txtName->setFocus();
            return;
        }
        projects::SetIndexFieldWildcards(projectNumber_, IDNum, mode);
    }
    IDName = name;
    IDType = qint16(cmbType->currentData().toInt());
    IDFormat = cmbFormat->count() > 0 ? cmbFormat->currentText() : QString();
    // A memo field is the one type returned as not indexed; the user has no control for this.
    IDIndexed = IDType != ftMemo;
    IDWildcards = mode;
    // Hiding a modal dialog ends its exec(), while the controls and variables stay readable. The
    // opener restores the pointer.
    hide();
}

void frmIndex::btnCancel_Click()
{
    ShowHourglass();
    SetTag(btnCancel, QStringLiteral("1"));
    hide();
}

void frmIndex::reject() { btnCancel_Click(); }

// The event is ignored so that closing the window takes the same path as Cancel and sets the Tag;
// otherwise the caller would read the empty Tag as OK.
void frmIndex::closeEvent(QCloseEvent* event)
{
    event->ignore();
    btnCancel_Click();
}

} // namespace qf
