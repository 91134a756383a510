// The printer that the output's print procedures print onto: one job at a time, begun, drawn
// sheet by sheet, then ended (sent to the printer) or discarded (nothing printed).
#pragma once
#include "platform/ui/prompts.h"
#include <QRect>
#include <QRectF>
#include <QString>

namespace qf::imaging {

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

} // namespace qf::imaging
