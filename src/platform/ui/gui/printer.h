// The program's one printer: the printer the print dialog chose last, which every print goes to
// until another is chosen, and a print dialog's answer taken as that choice.
#pragma once
#include "platform/ui/prompts.h"

class QPrinter;

namespace qf::ui {

// Made at its first use at the printer resolution, on the system's default printer; it lives
// until the program ends, so a later print reuses it as it was left.
QPrinter& CurrentPrinter();

// Whether prints have a printer to go to: one chosen in a print dialog (a named printer, or a PDF
// file), or else the system's default printer. A printer the toolkit fell back on because the
// system has no default (its first printer) is none: nobody chose it.
bool PrinterKnown();

// Makes the answered printer the current one and returns it: a named printer, or, for an answer
// with an output file, a PDF written to that file. The number of copies goes with it.
QPrinter& UsePrintAnswer(const PrintAnswer& answer);

} // namespace qf::ui
