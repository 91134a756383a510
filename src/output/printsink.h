// What the output's print procedures read of the document view and the print progress panel,
// beside the printer they print onto.
#pragma once
#include "platform/imaging/printsink.h"
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace qf {

using imaging::PrintArea;
using imaging::PrintFont;
using imaging::PrintSink;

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
