// The current printer: one QPrinter for the whole program, and the print answer applied to it.
#include "platform/ui/gui/printer.h"
#include <QPrinter>

namespace qf::ui {

QPrinter& CurrentPrinter()
{
    // Never destroyed: the printing system may already be gone when static objects are.
    static QPrinter* const printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

QPrinter& UsePrintAnswer(const PrintAnswer& answer)
{
    QPrinter& printer = CurrentPrinter();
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
