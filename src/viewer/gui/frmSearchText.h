// The "Search Text" window: the text to find and where to start, Find Next (Stop Find while a
// search runs) and Close; it keeps its position, the last text and origin in section FIND.
#pragma once
#include "core/gui/programdialog.h"
#include "viewer/findtext.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

// Made by the menu handler for one showing: loading fills it from FIND, Form_Unload writes FIND
// back. A running search is marked in btnFind's Tag: empty, none; "0", running; "1", stop asked.
class frmSearchText : public ProgramDialog {
    Q_OBJECT
public:
    frmSearchText(QWidget* parent, Viewer& viewer, SearchableText& text);

    QLabel* lblFind = nullptr;
    QLineEdit* txtFind = nullptr;
    QLabel* lblFrom = nullptr;
    QComboBox* cmbFrom = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* btnClose = nullptr;

    void btnFind_Click();
    void btnClose_Click();
    // Writes LEFT, TOP, LASTTEXT and LASTFROM.
    void Form_Unload();

protected:
    // Esc and the close box: while a search runs they ask it to stop, else they hide the window.
    void reject() override;

private:
    void SetRunning(bool running);

    Viewer& viewer_;
    SearchableText& text_;
};

// mnuViewSearchText: with the entry available and the Text sub-menu enabled, the window shown
// modally over `parent` and discarded; the page the search reached stays shown.
void mnuViewSearchText_Click(Viewer& viewer, SearchableText& text, QWidget* parent);

} // namespace qf
