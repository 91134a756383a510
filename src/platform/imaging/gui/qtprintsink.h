// The print sink on the program's one printer (the printer the print dialogs chose last): a job
// kept sheet by sheet until it is ended, so that a discarded job sends nothing to the printer.
#pragma once
#include "platform/imaging/printsink.h"
#include <QImage>
#include <QTransform>
#include <functional>
#include <vector>

class QPainter;
class QPrinter;

namespace qf::imaging {

// The page as the image view shows it: the image (unturned) and its quarter turns.
struct ShownPage {
    QImage image;
    int rotation = 0;
};

class QtPrintSink : public PrintSink {
public:
    using PageOfView = std::function<ShownPage()>;
    // Paints the page's marks, if shown, with the page's pixels mapped by `pageToDevice`.
    using MarksOfView = std::function<void(QPainter&, const QTransform& pageToDevice)>;
    explicit QtPrintSink(PageOfView page, MarksOfView marks = {});

    bool DefaultPrinterKnown() const override;
    void UseAnswer(const ui::PrintAnswer& answer) override;
    void Begin() override;
    // Mode 0: the page as shown (turned, with its marks), fitted to the sheet with its aspect kept.
    // Mode 6: the source rectangle without marks, fitted with its own aspect inside the
    // destination, whose pixels are those of the whole page fitted to the sheet.
    void DrawShownPage(const PrintArea& area) override;
    void DrawText(const QString& text, const PrintFont& font) override;
    void NewSheet() override;
    // Sends the sheets to the printer, without empty sheets after the last drawn one (a job that
    // drew nothing sends nothing); QfError 482 when the printer cannot be opened.
    void End() override;
    void Discard() override;

private:
    using Drawing = std::function<void(QPainter&, const QRect& paintArea)>;
    std::vector<std::vector<Drawing>> sheets_;
    PageOfView page_;
    MarksOfView marks_;
};

} // namespace qf::imaging
