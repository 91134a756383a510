// The current printer: one QPrinter for the whole program, and the print answer applied to it.
#include "platform/ui/gui/printer.h"
#include <QPrinter>
#include <QPrinterInfo>

namespace qf::ui {
namespace {

// Set once a print dialog's answer chose the printer.
bool gPrinterChosen = false;

} // namespace

QPrinter& CurrentPrinter()
{
    // Never destroyed: the printing system may already be gone when static objects are.
    static QPrinter* const printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

bool PrinterKnown()
{
    QPrinter& printer = CurrentPrinter();
    if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
    if (printer.printerName().isEmpty()) return false;
    return gPrinterChosen || !QPrinterInfo::defaultPrinterName().isEmpty();
}

QPrinter& UsePrintAnswer(const PrintAnswer& answer)
{
    QPrinter& printer = CurrentPrinter();
    gPrinterChosen = true;
    if (!answer.outputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer.outputFileName);
    } else {
        printer.setOutputFileName(QString());
        if (!answer.printerName.isEmpty() && printer.printerName() != answer.printerName)
            printer.setPrinterName(answer.printerName);
    }
    printer.setCopyCount(answer.copies > 0 ? answer.copies : 1);
    return printer;
}

} // namespace qf::ui
