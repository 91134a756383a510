// The index editor: the entry panel filled from CurrentDocument, Save through the normalisation
// and SaveDocumentIndexValues, Close and the close box hiding it without a write.
#include "output/gui/frmAlterIndex.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/session.h"
#include "output/gui/indexentrypanel.h"
#include "output/indexedit.h"
#include "viewer/display.h"
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace qf {

// Edits the index values of the shown document in an entry panel filled from CurrentDocument. Save
// normalises the input against what was shown, writes it, and only then copies it into
// CurrentDocument and the information line. Save, Close, Esc and the close box end by hiding the
// window, so the caller's exec returns with the object still alive.
frmAlterIndex::frmAlterIndex(QWidget* parent, std::function<void(const QString&)> setInfoLine)
    : ProgramDialog(parent),
      setInfoLine_(std::move(setInfoLine))
{
    setObjectName(QStringLiteral("frmAlterIndex"));
    setWindowTitle(QStringLiteral("Alter Index Values"));
    setFixedSize(TwipsSize(this, 4575, 4830));
    panel = new IndexEntryPanel(this, 4215, kAlterViewportHeight);
    btnSave = MakeButton(this, "btnSave", QStringLiteral("Save"), true);
    PlaceTwips(btnSave, 1980, 4380, 1215, 375);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));
    PlaceTwips(btnClose, 3240, 4380, 1215, 375);
    connect(btnSave, &QPushButton::clicked, this, &frmAlterIndex::btnSave_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmAlterIndex::btnClose_Click);

    // Load.
    CenterForm(this);
    SetupIndexes();
}

void frmAlterIndex::SetupIndexes()
{
    panel->SetupIndexes(CurrentDocument.gDocValue);
    // The first box is touched only when the panel reports a field.
    if (panel->LastField() > 0) panel->txtIDVal[0]->setFocus();
}

void frmAlterIndex::IDCheckVisibility(qint16 IDNum) { panel->IDCheckVisibility(IDNum); }

void frmAlterIndex::btnSave_Click()
{
    // The texts as first shown go along with the present ones, so that changed values can be told
    // from those left alone.
    const FieldTexts shown = panel->Shown();
    const IndexValueEdit edit = NormalisedEdit(CurrentProject, panel->Values(), &shown, EditRules::Alter);
    // Any result but Saved returns before CurrentDocument is touched and leaves the window open
    // with the input.
    if (SaveDocumentIndexValues(CurrentProject.gProjID, CurrentDocument.gDocID, edit) != SaveResult::Saved) return;
    // Slots count from 1, and those with a type below 1 keep their old value.
    for (int k = 1; k <= kProjectFieldSlots; ++k)
        if (edit.types[k] >= 1) CurrentDocument.gDocValue[k] = edit.values[k];
    // Built after the copy above, so that the line shows the new values.
    if (setInfoLine_) setInfoLine_(InformationLine());
    hide();
}

void frmAlterIndex::btnClose_Click() { hide(); }

void frmAlterIndex::reject() { btnClose_Click(); }

void frmAlterIndex::closeEvent(QCloseEvent* event)
{
    // The event is refused so that the close box takes the same path as the Close button.
    event->ignore();
    btnClose_Click();
}

} // namespace qf
