// The Qt print sink: drawings kept per sheet and played onto the current printer when the job
// ends; the page fitted to the sheet, a zoom region inside its destination, text in its font.
#include "platform/imaging/gui/qtprintsink.h"
#include "platform/error.h"
#include "platform/ui/gui/printer.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace qf::imaging {
namespace {

// Collects a print job as lists of drawing functions, one list per sheet, and sends nothing to the
// printer until End plays them in order through one painter. DrawShownPage and DrawText append to
// the last sheet and NewSheet opens another; each starts the job itself if Begin was not called.
// The drawings hold copies of what they need, so they can run long after the call that made them.
// Discard drops the job unprinted.
constexpr long kPrinterError = 482;

// Only the size of the printable rectangle is kept: the painter's origin is already at its corner,
// so keeping the margins' offset would shift the page twice.
QRect PaintArea(QPrinter& printer)
{
    const QRect r = printer.pageLayout().paintRectPixels(printer.resolution());
    return QRect(0, 0, r.width(), r.height());
}

// The page's pixels onto the area: turned, then scaled to fit with its aspect kept.
QTransform FitPage(const ShownPage& page, const QRect& area)
{
    const QTransform turn = QTransform().rotate(page.rotation);
    const QRectF turned = turn.mapRect(QRectF(page.image.rect()));
    const double scale = std::min(area.width() / turned.width(), area.height() / turned.height());
    // Qt applies the left factor first: turn, move back to the origin, scale. A 1000 x 2000 page
    // turned by 90 spans x from -2000 to 0, is moved right by 2000 and, on a 4000 x 6000 area,
    // scaled by min(2, 6) = 2. It sits at the top left, not centred.
    return turn * QTransform::fromTranslate(-turned.x(), -turned.y()) * QTransform::fromScale(scale, scale);
}

QFont FontOf(const PrintFont& f)
{
    QFont font(f.name);
    // A size of zero or less falls back to 10 points, as Qt accepts only sizes above zero.
    font.setPointSizeF(f.size > 0 ? f.size : 10);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

} // namespace

QtPrintSink::QtPrintSink(PageOfView page, MarksOfView marks)
    : page_(std::move(page)),
      marks_(std::move(marks))
{}

bool QtPrintSink::DefaultPrinterKnown() const { return ui::PrinterKnown(); }

void QtPrintSink::UseAnswer(const ui::PrintAnswer& answer) { ui::UsePrintAnswer(answer); }

void QtPrintSink::Begin() { sheets_.assign(1, {}); }

void QtPrintSink::DrawShownPage(const PrintArea& area)
{
    if (sheets_.empty()) Begin();
    // The page is fetched now, not when the job is played, so a later change in the view leaves
    // this sheet as it was.
    const ShownPage page = page_();
    if (page.image.isNull()) throw QfError(kPrinterError, QStringLiteral("There is no image to print."));
    if (area.mode == 6) {
        sheets_.back().push_back([page, area](QPainter& painter, const QRect& paintArea) {
            // The zoom region is fitted with rotation 0 and drawn without the marks, whatever
            // rotation the page reports.
            ShownPage upright{page.image, 0};
            const QTransform fit = FitPage(upright, paintArea);
            const QRectF destination = fit.mapRect(area.destination);
            const QRectF source(area.source.left(), area.source.top(), area.source.right() - area.source.left(),
                                area.source.bottom() - area.source.top());
            // The smaller ratio keeps the aspect: a 250 x 500 source in a 1000 x 1000 destination
            // is scaled by min(4, 2) = 2 and fills 500 x 1000 from its top left corner.
            const double scale = std::min(destination.width() / source.width(), destination.height() / source.height());
            const QRectF target(destination.topLeft(), source.size() * scale);
            painter.drawImage(target, page.image, source);
        });
        return;
    }
    // A local copy, so that the stored drawing does not refer back to the sink.
    MarksOfView marks = marks_;
    sheets_.back().push_back([page, marks](QPainter& painter, const QRect& paintArea) {
        const QTransform fit = FitPage(page, paintArea);
        painter.save();
        painter.setTransform(fit);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QPointF(0, 0), page.image);
        // The fit is undone before the marks are drawn, because they receive it as an argument and
        // would otherwise be transformed twice.
        painter.restore();
        if (marks) marks(painter, fit);
    });
}

void QtPrintSink::DrawText(const QString& text, const PrintFont& font)
{
    if (sheets_.empty()) Begin();
    QPrinter& printer = ui::CurrentPrinter();
    const QFont printed(FontOf(font), &printer);
    const QFontMetricsF metrics(printed, &printer);
    // Whole lines per sheet, measured at the printer's resolution: 6000 pixels at 100.5 a line
    // give 59, so 130 lines take sheets of 59, 59 and 12. The outer max keeps the loop below
    // advancing even when one line is taller than the sheet.
    const int perSheet = std::max(1, int(PaintArea(printer).height() / std::max(1.0, metrics.lineSpacing())));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    for (qsizetype first = 0; first < lines.size(); first += perSheet) {
        if (first > 0) NewSheet();
        const QStringList part = lines.mid(first, perSheet);
        sheets_.back().push_back([part, printed](QPainter& painter, const QRect&) {
            painter.setFont(printed);
            const QFontMetricsF m = painter.fontMetrics();
            // drawText places the baseline, so the first line starts one ascent down to stay
            // inside the area.
            double y = m.ascent();
            for (const QString& line : part) {
                painter.drawText(QPointF(0, y), line);
                y += m.lineSpacing();
            }
        });
    }
}

// Sheets left empty between drawn ones are kept and come out as blank pages; End trims only those
// at the tail.
void QtPrintSink::NewSheet()
{
    if (sheets_.empty()) Begin();
    sheets_.emplace_back();
}

void QtPrintSink::End()
{
    std::vector<std::vector<Drawing>> sheets;
    // Taken out of the member first, so the sink is empty again even if printing throws.
    sheets.swap(sheets_);
    // A job ends on its last drawn sheet; a job that drew nothing prints nothing.
    while (!sheets.empty() && sheets.back().empty()) sheets.pop_back();
    if (sheets.empty()) return;
    QPrinter& printer = ui::CurrentPrinter();
    QPainter painter;
    if (!painter.begin(&printer)) throw QfError(kPrinterError, QStringLiteral("Printer error"));
    const QRect area = PaintArea(printer);
    bool first = true;
    for (const std::vector<Drawing>& sheet : sheets) {
        // begin has already opened the first page, so only later sheets ask for a new one: three
        // sheets, two calls.
        if (!first && !printer.newPage()) throw QfError(kPrinterError, QStringLiteral("Printer error"));
        first = false;
        for (const Drawing& draw : sheet) draw(painter, area);
    }
    if (!painter.end()) throw QfError(kPrinterError, QStringLiteral("Printer error"));
}

void QtPrintSink::Discard() { sheets_.clear(); }

} // namespace qf::imaging
