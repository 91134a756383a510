// The project definition dialog: loading a saved project, adding, changing and removing fields
// (at once for a saved project, all or nothing), and Save creating or renaming the project.
#include "projects/gui/frmProjInfo.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "platform/ui/prompts.h"
#include "projects/fieldchoices.h"
#include "projects/fieldcolumns.h"
#include "projects/gui/frmIndex.h"
#include "projects/projectdefinition.h"
#include "projects/projectrecords.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {
namespace {

// Edits a project definition held in the fields array, with lstIndexes as its visible copy,
// rebuilt after changes. The number in the window's Tag decides the path: at 0 field changes stay
// in the array until Save passes it to CreateProject, while above 0 adding, editing and removing
// reach the stored project at once. The opener must set the Tag before exec(), because activation
// reads it to load the project. Save and Close only hide the window, and the opener restores the
// pointer.
const QString kImmediate = QStringLiteral("Index Field Changes will take place immediately after editing.");

} // namespace

frmProjInfo::frmProjInfo(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmProjInfo"));
    Frame1 = Named(new QGroupBox(QStringLiteral("Project Information"), this), QStringLiteral("Frame1"));
    lblProjName = Named(new QLabel(QStringLiteral("Project Name:"), Frame1), QStringLiteral("lblProjName"));
    txtProjName = Named(new QLineEdit(Frame1), QStringLiteral("txtProjName"));
    txtProjName->setMaxLength(255);
    lblProjName->setBuddy(txtProjName);
    SelectAllOnEntry(txtProjName);
    chkAppendOnly = Named(new QCheckBox(QStringLiteral("Perform &Append-Only Loads"), Frame1), QStringLiteral("chkAppendOnly"));
    chkFullText = Named(new QCheckBox(QStringLiteral("Allow &Full Text Data Searches"), Frame1), QStringLiteral("chkFullText"));
    lblIndexes = Named(new QLabel(QStringLiteral("Index Fields:"), Frame1), QStringLiteral("lblIndexes"));
    lstIndexes = Named(new QListWidget(Frame1), QStringLiteral("lstIndexes"));
    lblIndexes->setBuddy(lstIndexes);
    lstIndexes->setAccessibleName(QStringLiteral("Index Fields:"));
    btnAddIndex = MakeButton(Frame1, "btnAddIndex", QStringLiteral("Add"));
    btnEditIndex = MakeButton(Frame1, "btnEditIndex", QStringLiteral("Edit"));
    btnRemoveIndex = MakeButton(Frame1, "btnRemoveIndex", QStringLiteral("Remove"));
    btnSave = MakeButton(this, "btnSave", QStringLiteral("&Save"), true);
    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("Close"));

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(lblProjName, 0, 0);
    grid->addWidget(txtProjName, 0, 1, 1, 2);
    grid->addWidget(chkAppendOnly, 1, 1, 1, 2);
    grid->addWidget(chkFullText, 2, 1, 1, 2);
    grid->addWidget(lblIndexes, 3, 0);
    grid->addWidget(lstIndexes, 3, 1, 3, 1);
    grid->addWidget(btnAddIndex, 3, 2);
    grid->addWidget(btnEditIndex, 4, 2);
    grid->addWidget(btnRemoveIndex, 5, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(btnAddIndex, &QPushButton::clicked, this, &frmProjInfo::btnAddIndex_Click);
    connect(btnEditIndex, &QPushButton::clicked, this, &frmProjInfo::btnEditIndex_Click);
    connect(btnRemoveIndex, &QPushButton::clicked, this, &frmProjInfo::btnRemoveIndex_Click);
    connect(btnSave, &QPushButton::clicked, this, &frmProjInfo::btnSave_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmProjInfo::btnCancel_Click);
    // The selection test keeps a double-click without a selected entry from showing the "Please
    // select" message.
    connect(lstIndexes, &QListWidget::itemDoubleClicked, this, [this] {
        if (!lstIndexes->selectedItems().isEmpty()) btnEditIndex_Click();
    });

    // Load.
    CenterForm(this);
    // A dialog whose opener sets no number is thus one for a new project.
    SetTag(this, QStringLiteral("0"));
}

qint32 frmProjInfo::ProjectNumber() const { return projects::ProjectNumberOfTag(Tag(this)); }

// Returns at once for a new project, so activation does not overwrite what the user has entered.
// For a saved project it replaces the controls and the fields array with the stored values.
void frmProjInfo::Form_Activate()
{
    if (ProjectNumber() <= 0) return;
    projects::ProjectDefinitionValues stored;
    projects::LoadProjectDefinition(ProjectNumber(), stored);
    txtProjName->setText(stored.name);
    // The stored name, which Save compares with the text to see whether a rename is needed.
    SetTag(txtProjName, stored.name);
    chkAppendOnly->setChecked(stored.appendOnly);
    chkFullText->setChecked(stored.fullText);
    fields = stored.fields;
    RebuildFieldList();
}

// Row r of the list stands for slot r + 1. SelectedField relies on this, and it holds as long as
// the defined slots have no gaps between them.
void frmProjInfo::RebuildFieldList()
{
    lstIndexes->clear();
    lstIndexes->addItems(projects::FieldNames(fields));
}

QString frmProjInfo::WorkingCaption(const QString& caption)
{
    const QString previous = windowTitle();
    setWindowTitle(caption);
    // Repaints now, because the work that follows runs in this thread and would hold up a paint
    // left to the event loop.
    repaint();
    return previous;
}

// Sets the dialog's variables before exec(), since its activation reads them. An added field gets
// IDNum 0 and its number appears only in the caption: the third one opens as "Add Index #3". When
// the dialog is cancelled, `result` is left untouched.
bool frmProjInfo::RunIndexDialog(int k, bool isNew, projects::FieldSlot& result)
{
    QStringList names;
    for (int i = 0; i < lstIndexes->count(); ++i) names << lstIndexes->item(i)->text();
    frmIndex dialog(ProjectNumber(), names, this);
    dialog.IDNum = isNew ? 0 : qint16(k);
    dialog.setWindowTitle((isNew ? QStringLiteral("Add Index #") : QStringLiteral("Edit Index #")) + QString::number(k));
    if (!isNew) {
        const projects::FieldSlot& f = fields[size_t(k)];
        dialog.IDType = f.type;
        dialog.IDName = f.name;
        dialog.IDFormat = f.format;
        dialog.IDIndexed = f.indexed;
        dialog.IDWildcards = f.wildcard;
    }
    dialog.exec();
    if (!Tag(dialog.btnCancel).isEmpty()) return false;
    // The values must follow the member order of FieldSlot: name, type, indexed, format, wildcard.
    result = {dialog.IDName, dialog.IDType, dialog.IDIndexed, dialog.IDFormat, dialog.IDWildcards};
    return true;
}

void frmProjInfo::btnAddIndex_Click()
{
    // The new field takes the slot after the last one: with 4 fields n is 5, and with 25 it is 26,
    // which is refused before any dialog opens.
    const int n = lstIndexes->count() + 1;
    if (n > kProjectFieldSlots) {
        ui::MsgBox(QStringLiteral("Each project can only hold 25 index fields."), ui::vbInformation);
        return;
    }
    const bool saved = ProjectNumber() > 0;
    if (saved) ui::MsgBox(kImmediate, ui::vbInformation);
    ShowHourglass();
    projects::FieldSlot added;
    if (RunIndexDialog(n, true, added)) {
        // A saved project keeps its arrays as stored unless the field was written whole.
        bool keep = true;
        if (saved) {
            const QString previous = WorkingCaption(QStringLiteral("Adding Index Field..."));
            keep = projects::AddIndexField(ProjectNumber(), added, n);
            // The caption is restored whether or not the field was added.
            setWindowTitle(previous);
        }
        if (keep) fields[size_t(n)] = added;
    }
    RebuildFieldList();
    ShowDefaultPointer();
}

// Turns the list row into a slot number, so row 0 gives 1, and 0 is free to mean that nothing was
// selected.
int frmProjInfo::SelectedField(const QString& noneText)
{
    const QList<QListWidgetItem*> chosen = lstIndexes->selectedItems();
    if (!chosen.isEmpty()) return lstIndexes->row(chosen.first()) + 1;
    ui::MsgBox(noneText, ui::vbInformation);
    return 0;
}

// Makes no database call itself: for a saved project the index field dialog has already written
// the name and wildcard mode by the time it returns. Here only the array is updated, and only
// after OK.
void frmProjInfo::btnEditIndex_Click()
{
    const int k = SelectedField(QStringLiteral("Please select an index field to edit."));
    if (k == 0) return;
    if (ProjectNumber() > 0) ui::MsgBox(kImmediate, ui::vbInformation);
    ShowHourglass();
    projects::FieldSlot changed;
    if (RunIndexDialog(k, false, changed)) fields[size_t(k)] = changed;
    RebuildFieldList();
    ShowDefaultPointer();
}

void frmProjInfo::btnRemoveIndex_Click()
{
    const int k = SelectedField(QStringLiteral("Please select an Index Field to remove."));
    if (k == 0) return;
    ShowHourglass();
    if (ProjectNumber() > 0) {
        // Applies to a saved project only. A new one may lose its last field here, because Save
        // refuses to create a project without fields.
        if (lstIndexes->count() < 2) {
            ui::MsgBox(QStringLiteral("At least one index field must be defined."), ui::vbInformation);
            ShowDefaultPointer();
            return;
        }
        // No is the default button, so pressing Enter does not remove the data.
        if (ui::MsgBox(
                QStringLiteral("Removing Index Field ") + QString::number(k) +
                    QStringLiteral(" will permanently remove all data for this field.  Are you sure you wish to continue?"),
                ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) == ui::vbNo) {
            ShowDefaultPointer();
            return;
        }
        // The arrays follow the stored project only when its columns and definitions moved.
        if (!projects::RemoveIndexField(ProjectNumber(), k, fields)) {
            ShowDefaultPointer();
            return;
        }
    }
    // Reached directly for a new project, and for a saved one only after RemoveIndexField
    // succeeded. The array shift matches the list numbering: removing field 2 of 4 turns fields 3
    // and 4 into 2 and 3.
    projects::RemoveSlot(fields, k);
    RebuildFieldList();
    ShowDefaultPointer();
}

// Creates the project when the Tag holds no number above 0, and otherwise writes the name and
// flags only, as field changes were stored when they were made. The window stays open with its
// input when a check, the creation or the rename fails.
void frmProjInfo::btnSave_Click()
{
    const QString name = projects::CleanedName(txtProjName->text());
    txtProjName->setText(name);
    if (name.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter a project name."), ui::vbInformation);
        txtProjName->setFocus();
        return;
    }
    ShowHourglass();
    const bool appendOnly = chkAppendOnly->isChecked();
    const bool fullText = chkFullText->isChecked();
    if (ProjectNumber() <= 0) {
        if (lstIndexes->count() == 0) {
            ui::MsgBox(QStringLiteral("At least one index field must be defined."), ui::vbInformation);
            ShowDefaultPointer();
            return;
        }
        const QString previous = WorkingCaption(QStringLiteral("Creating New Project Databases..."));
        const qint32 created = projects::CreateProject(name, appendOnly, fields, fullText);
        setWindowTitle(previous);
        // A number below 1 means that no project was created.
        if (created < 1) {
            ShowDefaultPointer();
            txtProjName->setFocus();
            return;
        }
    } else {
        // An unchanged name skips RenameProject, and a failed rename returns before the flags are
        // written.
        if (name != Tag(txtProjName) && !projects::RenameProject(ProjectNumber(), name)) {
            ShowDefaultPointer();
            txtProjName->setFocus();
            return;
        }
        projects::SetProjectFlags(ProjectNumber(), appendOnly, fullText);
    }
    hide();
}

// Drops the entries of a new project, and the unsaved name and flags of a saved one. Field changes
// already made to a saved project are not undone.
void frmProjInfo::btnCancel_Click()
{
    ShowHourglass();
    hide();
}

void frmProjInfo::reject() { btnCancel_Click(); }

void frmProjInfo::closeEvent(QCloseEvent* event)
{
    // Ignored so that the window is only hidden through btnCancel_Click, the same way as by Close
    // and Esc.
    event->ignore();
    btnCancel_Click();
}

} // namespace qf
