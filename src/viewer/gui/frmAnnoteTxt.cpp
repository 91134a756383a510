// The text-note window: its fixed layout in twips, centred when it is made, Save and Close.
#include "viewer/gui/frmAnnoteTxt.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/gui/panelcontrols.h"
#include "viewer/viewerhost.h"
#include <QPlainTextEdit>
#include <QPushButton>

namespace qf {

// Shows one page's text note in a modal window and hands the edited text back to be stored. The
// menu handler first asks PrepareTextAnnote for the note, then makes the window, fills it with
// Show and runs it. Save and Close both end by hiding the window, which ends the modal loop.
frmAnnoteTxt::frmAnnoteTxt(ViewerWindow& window, QWidget* parent)
    : ProgramDialog(parent, PointerReset::FirstActivation),
      window_(window)
{
    setObjectName(QStringLiteral("frmAnnoteTxt"));
    setWindowTitle(QStringLiteral("Textual Annotation"));
    setFixedSize(TwipsSize(this, 5850, 3630));
    txtAnnote = Named(new QPlainTextEdit(this), QStringLiteral("txtAnnote"));
    txtAnnote->setGeometry(TwipsRect(this, 120, 60, 5595, 3015));
    txtAnnote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Reuses the title, so it has to follow setWindowTitle.
    txtAnnote->setAccessibleName(windowTitle());
    btnSave = MakePanelButton(this, QStringLiteral("btnSave"), QStringLiteral("&Save"));
    btnSave->setGeometry(TwipsRect(this, 3240, 3180, 1215, 375));
    btnClose = MakePanelButton(this, QStringLiteral("btnClose"), QStringLiteral("&Close"));
    // The right edge lines up with the text box: 4500 + 1215 and 120 + 5595 both give 5715 twips.
    btnClose->setGeometry(TwipsRect(this, 4500, 3180, 1215, 375));
    connect(btnSave, &QPushButton::clicked, this, &frmAnnoteTxt::btnSave_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmAnnoteTxt::btnClose_Click);
    CenterForm(this);
}

void frmAnnoteTxt::Show(const TextNoteView& note)
{
    txtAnnote->setPlainText(note.text);
    txtAnnote->setReadOnly(!note.editable);
    btnSave->setEnabled(note.editable);
    btnSave->setVisible(note.editable);
    // Setting the text leaves the caret at the start, so it is moved afterwards.
    txtAnnote->moveCursor(QTextCursor::End);
}

// The editor gives its lines separated by a single LF, so two lines "a" and "b" come out as "a",
// CR LF, "b".
QString frmAnnoteTxt::NoteText() const { return txtAnnote->toPlainText().replace(u'\n', QStringLiteral("\r\n")); }

void frmAnnoteTxt::btnSave_Click()
{
    SaveTextAnnote(window_, NoteText());
    hide();
}

void frmAnnoteTxt::btnClose_Click() { hide(); }

void frmAnnoteTxt::reject() { btnClose_Click(); }

void mnuViewShowTextAnnote_Click(ViewerWindow& window, QWidget* parent)
{
    const std::optional<TextNoteView> note = PrepareTextAnnote(window, QDate::currentDate());
    // Without a prepared note no window is made and the pointer is left alone.
    if (!note) return;
    // The hourglass while the window is made; its first activation brings the default pointer.
    ShowHourglass();
    frmAnnoteTxt form(window, parent);
    form.Show(*note);
    form.exec();
    ShowDefaultPointer();
}

} // namespace qf
