// Batch printing of the result grid's selected rows: each row's document loaded and printed over
// the one page range asked for, all in one print job, with the print panel and its Cancel.
#pragma once
#include "output/printsink.h"

namespace qf {

// The window around the batch: the result grid, the loading and showing of documents, the panels.
class BatchPrintView : public PrintView {
public:
    virtual int GridRows() const = 0; // row 0 the headings
    virtual int GridRow() const = 0;  // the current row; below 1: none
    virtual bool RowSelected(int row) const = 0;
    virtual QString GridIndexId(int row) const = 0;
    // LoadDocumentRecord for the INDEXID put into CurrentDocument (it reports a missing one).
    virtual bool LoadDocument() = 0;
    virtual void DisplayCurrentDocument() = 0; // page 1, the index values in the status bar
    virtual void ClearDocumentDisplay() = 0;
    // The View menu's Text and Image sub-menus disabled.
    virtual void DisableViewSubmenus() = 0;
    virtual void ShowPnlResults() = 0;
    virtual void SetBusyPointer(bool busy) = 0;
    virtual void ResetIdleCount() = 0;
};

// The results panel's Batch Print. Image documents print through the imaging control and COLD
// reports as text (or through the control on their forms overlay); other kinds are skipped. A row
// whose document cannot be loaded ends the batch there, its earlier pages printed. Pages follow
// each other in one job without an empty sheet between documents or after the last.
void btnBatchPrint_Click(BatchPrintView& view);

} // namespace qf
