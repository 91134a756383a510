// The document view as printing, export and e-mail go through it: a page made current and shown,
// what the imaging control holds of it, the text view, the annotations and the print panel.
#pragma once
#include "output/batchprint.h"
#include "output/pageexport.h"
#include "platform/imaging/gui/qtprintsink.h"

namespace qf {

class CommandHost;
class DocumentView;
class PrintPanel;
class ResultsPanel;
class ViewerWindow;
struct Viewer;

class ViewPages : public ExportView, public BatchPrintView {
public:
    ViewPages(CommandHost& host, Viewer& viewer, ViewerWindow& window, DocumentView& view, PrintPanel& panel,
              ResultsPanel& results);

    // Shared by export and printing.
    void ShowPage(qint16 page) override;
    QString Text() const override;
    bool ImageView() const override;
    int ImagingPageCount() const override;

    // Export.
    int BitDepth() const override;
    void SavePage(const QString& path, qint32 saveCode, bool jpegOption) override;

    // Printing.
    PrintSink& Sink() override { return sink_; }
    QString SelectedText() const override;
    PrintFont TextFont() const override;
    QRect DisplayRect() const override;
    QSize ImageSize() const override;
    int MarkCount() const override;
    bool ShowAnnotationsDown() const override;
    void SetTempAnnoteHide(bool on) override;
    void DisplayCurrentPage() override;
    void ShowPrintPanel(const QString& docNum, const QString& pageCaption, const QString& pageNum) override;
    void SetPrintDocNum(const QString& text) override;
    void SetPrintPageNum(const QString& text) override;
    void LetEventsRun() override;
    bool CancelConfirmed() const override;
    void ParkPrintPanel() override;

    // Batch printing.
    int GridRows() const override;
    int GridRow() const override;
    bool RowSelected(int row) const override;
    QString GridIndexId(int row) const override;
    bool LoadDocument() override;
    void DisplayCurrentDocument() override;
    void ClearDocumentDisplay() override;
    void DisableViewSubmenus() override;
    void ShowPnlResults() override;
    void SetBusyPointer(bool busy) override;
    void ResetIdleCount() override;

private:
    // The main window's menus and the panels' buttons, held while a print loop lets events run.
    void HoldCommands(bool hold);

    CommandHost& host_;
    Viewer& viewer_;
    ViewerWindow& window_;
    DocumentView& view_;
    PrintPanel& panel_;
    ResultsPanel& results_;
    imaging::QtPrintSink sink_;
};

} // namespace qf
