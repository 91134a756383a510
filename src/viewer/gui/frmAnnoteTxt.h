// The "Textual Annotation" window: the note of the page shown, editable and saved for a user who
// may edit annotations, read-only otherwise.
#pragma once
#include "core/gui/programdialog.h"
#include "viewer/annotenotes.h"

class QPlainTextEdit;
class QPushButton;

namespace qf {

class ViewerWindow;

// The caller makes it, fills it with Show, shows it modally and discards it. Save stores the text
// as the page's note and hides the window; Close (also Esc and the close box) hides it unsaved.
class frmAnnoteTxt : public ProgramDialog {
    Q_OBJECT
public:
    frmAnnoteTxt(ViewerWindow& window, QWidget* parent = nullptr);

    // The note with the caret after its end; without `editable` locked and without Save.
    void Show(const TextNoteView& note);
    // The text as typed, lines ending in CR LF.
    QString NoteText() const;

    QPlainTextEdit* txtAnnote = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

    void btnSave_Click();
    void btnClose_Click();

protected:
    void reject() override; // Esc and the close box

private:
    ViewerWindow& window_;
};

// mnuViewShowTextAnnote Click: the note of the page shown in the window, modally.
void mnuViewShowTextAnnote_Click(ViewerWindow& window, QWidget* parent);

} // namespace qf
