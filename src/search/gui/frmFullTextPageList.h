// The "Full Text Search Results" window: the pages of one document where the full-text box's
// words occur, with an excerpt of each, from which the user picks the page to open.
#pragma once
#include "core/gui/programdialog.h"
#include <QtGlobal>

class QGroupBox;
class QPushButton;

namespace qf {

namespace grid {
class Grid;
}

// Made for one listing and discarded after it: it restores its placement from FULLTEXTPAGELIST
// when it is made and saves it in Form_Unload, which its caller runs before discarding it.
// Its caller shows the hourglass while it makes the list; the first activation brings the
// default pointer back.
class frmFullTextPageList : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmFullTextPageList(QWidget* parent = nullptr);

    // Set by the caller: the project and the document listed.
    qint32 ProjID = 0;
    qint32 DocID = 0;
    // The page chosen; 0 when the window was closed without a choice.
    qint32 JumpToPage = 0;

    QGroupBox* Frame1 = nullptr;
    grid::Grid* grdPage = nullptr;
    QPushButton* btnDisplay = nullptr;
    QPushButton* btnClose = nullptr;

    // Two columns, "Page" and "Full Text", and the header row alone.
    void SetupGrid();
    // The rows of the pages of DocID that hold the words of `criteria`, or the message why
    // there are none; a DocID below 1 lists nothing.
    void ShowFullTextPages(const QString& criteria);
    // Display Page (also Enter, a double click and "+" or the space in the grid).
    void btnDisplay_Click();
    // Close (also Esc and the close box).
    void btnClose_Click();
    // The window's placement written to FULLTEXTPAGELIST as it closes.
    void Form_Unload();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void LayOut();
};

} // namespace qf
