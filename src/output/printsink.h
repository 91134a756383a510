// What the output's print procedures print onto, and what they read of the document view and
// the print progress panel: one print job at a time, begun, drawn sheet by sheet, ended or discarded.
#pragma once
#include "platform/ui/prompts.h"
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace qf {

// How the imaging control puts the shown page onto the sheet.
struct PrintArea {
    int mode = 0;        // 0 the whole page as shown, fitted to the sheet; 6 the source rectangle
    int layout = 7;      // the layout code: always 7
    bool direct = false; // print directly to the driver (PRINTDIRECT; no effect here)
    QRect source;        // mode 6: the part of the image, in image pixels
    QRectF destination;  // mode 6: where it goes, in the pixels of the page fitted to the sheet
};

struct PrintFont {
    QString name;
    double size = 10;
    bool bold = false;
    bool italic = false;
};

// The job goes to the printer only when it is ended; a discarded job prints nothing.
class PrintSink {
public:
    virtual ~PrintSink() = default;
    // False when no printer is set up to print to.
    virtual bool DefaultPrinterKnown() const = 0;
    // The printer and settings chosen in the print dialog become the ones printed with.
    virtual void UseAnswer(const ui::PrintAnswer& answer) = 0;
    virtual void Begin() = 0;
    // The page the imaging control holds, onto the current sheet.
    virtual void DrawShownPage(const PrintArea& area) = 0;
    // The text from the top of the current sheet, one line a line as it stands (no wrapping),
    // going on to further sheets when it is longer than one.
    virtual void DrawText(const QString& text, const PrintFont& font) = 0;
    virtual void NewSheet() = 0;
    virtual void End() = 0;
    virtual void Discard() = 0;
};

// The document view and the print panel as the print procedures see them.
class PrintView {
public:
    virtual ~PrintView() = default;
    virtual PrintSink& Sink() = 0;
    // Makes `page` the current page of CurrentDocument and shows it.
    virtual void ShowPage(qint16 page) = 0;
    virtual bool ImageView() const = 0; // mnuViewImage enabled
    virtual int ImagingPageCount() const = 0;
    virtual QString Text() const = 0;         // txtMain's text
    virtual QString SelectedText() const = 0; // txtMain's selection
    virtual PrintFont TextFont() const = 0;   // txtMain's font
    // The zoom: the control's display rectangle and the image's size, in pixels.
    virtual QRect DisplayRect() const = 0;
    virtual QSize ImageSize() const = 0;
    // The annotation state: marks of the page shown, tool 16 down, TempAnnoteHide.
    virtual int MarkCount() const = 0;
    virtual bool ShowAnnotationsDown() const = 0;
    virtual void SetTempAnnoteHide(bool on) = 0;
    virtual void DisplayCurrentPage() = 0;

    // The print panel: shown centred in front with its texts, btnCancelPrint's tag emptied and the
    // button enabled; the window's menus and commands are held until it is parked again.
    virtual void ShowPrintPanel(const QString& docNum, const QString& pageCaption, const QString& pageNum) = 0;
    virtual void SetPrintDocNum(const QString& text) = 0;
    virtual void SetPrintPageNum(const QString& text) = 0;
    virtual void LetEventsRun() = 0;
    virtual bool CancelConfirmed() const = 0; // btnCancelPrint's tag not empty
    virtual void ParkPrintPanel() = 0;
};

} // namespace qf
