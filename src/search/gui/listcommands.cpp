// Print List's pages painted on the printer the print dialog chose (the program's one printer),
// Save List's file, and Show Index Fields' window, each from the grid as it is shown.
#include "search/gui/listcommands.h"
#include "core/errors.h"
#include "core/gui/formsupport.h"
#include "platform/ui/gui/printer.h"
#include "search/gui/frmIDXInfo.h"
#include "search/gui/resultspanel.h"
#include "search/listoutput.h"
#include <QFontMetrics>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>

namespace qf {
namespace {

// The code of the printer layer's "Printer error".
constexpr long kPrinterError = 482;

QFont PrintListFont()
{
    QFont font(QString::fromLatin1(kPrintListFontName));
    font.setStyleHint(QFont::TypeWriter); // another fixed font where that one is missing
    font.setPointSize(kPrintListFontPoints);
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    font.setUnderline(false);
    return font;
}

// The lines run on from page to page, a new page beginning whenever one is full.
void PrintLines(QPrinter& printer, const QStringList& lines)
{
    QPainter painter;
    if (!painter.begin(&printer)) throw QfError(kPrinterError, QStringLiteral("Printer error"));
    const QFont font = PrintListFont();
    painter.setFont(QFont(font, painter.device()));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect area = painter.viewport();
    const int perPage = qMax(1, area.height() / qMax(1, metrics.lineSpacing()));
    bool first = true;
    for (const QStringList& page : PrintListPages(lines, perPage)) {
        if (!first) printer.newPage();
        first = false;
        int y = metrics.ascent();
        for (const QString& line : page) {
            painter.drawText(0, y, line);
            y += metrics.lineSpacing();
        }
    }
    if (!painter.end()) throw QfError(kPrinterError, QStringLiteral("Printer error"));
}

} // namespace

void PrintResultList(const ResultsPanel& results)
{
    const std::optional<PrintListJob> job = PreparePrintList(results.List(), CurrentProject);
    if (!job) return;
    const HourglassScope busy;
    // Abort and Ignore both end it: a list is not printed by halves.
    RunStep(QStringLiteral("PrintList"), [&] { PrintLines(ui::UsePrintAnswer(job->printer), job->lines); });
}

void SaveResultListFile(const ResultsPanel& results) { SaveResultList(results.List()); }

void ShowIndexFields(const ResultsPanel& results, QWidget* parent)
{
    const std::optional<QStringList> cells = results.CurrentRowCells();
    if (!cells) return;
    ShowIndexInformation(IndexInfoText(*cells, SearchState.gGridIndx, CurrentProject), parent);
}

} // namespace qf
