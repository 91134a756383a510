// The print procedures of the document view over the print sink: document printing through the
// dialog and the panel, and the page, text, selection and zoom region printed at once.
#include "output/printing.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/session.h"
#include "core/settings.h"
#include "output/pagecount.h"
#include "viewer/documentrecord.h"
#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

namespace qf {
namespace {

// Prints from the document view in two ways. Document printing asks for a range, then shows each
// page in turn and draws what the view holds, with a progress panel that can cancel and with each
// failing step open to Retry, Ignore or Abort. The immediate prints share one guard and one job
// wrapper, which discards the job at the first failure and shows this text. Both ways work on
// CurrentDocument and on the view's one sink, where drawing belongs between Begin and End, or
// Discard when the job is given up.
const QString kPrintError =
    QStringLiteral("There was an error printing to the printer.  Make sure that a default printer has been configured.");

// The document's pages for the text variant: a COLD report by the count before "|", an image
// document shown as full text by its page list; other kinds have none.
std::optional<qint32> TextPageCount(const DocumentRecord& doc)
{
    if (IsColdReport(doc.gDocType)) return ColdPageCount(doc);
    if (IsImageDocument(doc.gDocType)) return ImagePageCount(doc);
    return std::nullopt;
}

enum class Variant { Image, Text };

// Does nothing, without a message, when no document is loaded, the variant has no page count or
// the count is below 1. Otherwise it runs dialog, panel, job and page loop in that order, and its
// exits after the dialog go through cleanUp.
void PrintDocument(PrintView& view, Variant variant)
{
    const DocumentRecord& doc = CurrentDocument;
    if (!OutputDocumentLoaded(doc)) return;
    const std::optional<qint32> count =
        variant == Variant::Image ? OutputPageCount(doc, view.ImageView(), view.ImagingPageCount()) : TextPageCount(doc);
    if (!count || *count < 1) return;
    // Copied now because doc refers to CurrentDocument, whose page number ShowPage changes during
    // the loop; cleanUp needs the old one to go back.
    const qint16 saved = doc.gPageNum;
    qint32 from = saved, to = *count;
    PrintSink& sink = view.Sink();
    const QString procedure =
        variant == Variant::Image ? QStringLiteral("PrintImageDocument") : QStringLiteral("PrintTextDocument");
    bool panelShown = false;
    bool jobOpen = false;
    const auto cleanUp = [&] {
        if (panelShown) view.ParkPrintPanel();
        // RunStep is called directly here, since step would call cleanUp again on Abort.
        if (CurrentDocument.gPageNum != saved) RunStep(procedure, [&] { view.ShowPage(saved); });
    };
    // A failing statement: Retry repeats it, Ignore goes on, Abort ends the job (so that the next
    // one can begin) and cleans up.
    const auto step = [&](const std::function<void()>& f) {
        if (RunStep(procedure, f) != StepResult::Aborted) return true;
        if (jobOpen) sink.Discard();
        cleanUp();
        return false;
    };

    std::optional<ui::PrintAnswer> answer;
    // A cancelled dialog arrives here as an exception. The panel is not up and the page has not
    // moved yet, so cleanUp finds nothing to undo.
    if (!step([&] { answer = AskPrintDialog(from, *count, *count, true); })) return;
    if (answer->selection) {
        from = to = saved;
    } else if (answer->pageRange) {
        std::tie(from, to) = ChosenRange(*answer);
    } else {
        from = 1;
        to = *count;
    }
    view.ShowPrintPanel(QString::number(doc.gDocID),
                        QStringLiteral("Page (") + QString::number(from) + QStringLiteral(" to ") + QString::number(to) + u')',
                        QString::number(from));
    panelShown = true;

    PrintArea area;
    area.direct = Settings.gPrintDirect;
    PrintFont font;
    if (variant == Variant::Text && !step([&] { font = view.TextFont(); })) return;
    // One step for both calls, so Retry hands the answer to the sink again before Begin. jobOpen
    // is set only once Begin has succeeded; an Abort before that must not discard a job that was
    // never opened.
    if (!step([&] {
            sink.UseAnswer(*answer);
            sink.Begin();
            jobOpen = true;
        }))
        return;
    for (qint32 p = from; p <= to; ++p) {
        view.SetPrintPageNum(QString::number(p));
        // Pending events run before the test, so that a click on the panel's Cancel can be seen.
        // This happens once per page, and a cancel discards the whole job, not just the pages
        // still to come.
        view.LetEventsRun();
        if (view.CancelConfirmed()) {
            sink.Discard();
            cleanUp();
            return;
        }
        // The page must be shown before it is drawn: DrawShownPage and Text take what the view
        // holds at that moment.
        if (!step([&] { view.ShowPage(qint16(p)); })) return;
        if (variant == Variant::Image) {
            if (!step([&] { sink.DrawShownPage(area); })) return;
        } else {
            if (!step([&] { sink.DrawText(view.Text(), font); })) return;
        }
        // A new sheet is asked for only between pages, so the job does not end on an empty one:
        // pages 2 to 4 ask twice, after 2 and after 3.
        if (p < to && !step([&] { sink.NewSheet(); })) return;
    }
    if (!step([&] { sink.End(); })) return;
    cleanUp();
}

// The common start of the four immediate prints; false: print nothing.
bool MayPrintAtOnce(PrintView& view, Variant variant)
{
    const DocumentRecord& doc = CurrentDocument;
    if (!OutputDocumentLoaded(doc)) return false;
    if (variant == Variant::Text && (doc.gDocType <= kColdTypeBase || doc.gDocPages.first().isEmpty())) return false;
    if (variant == Variant::Image && IsImageDocument(doc.gDocType) && doc.gDocPages.first().size() < 8) return false;
    if (!view.Sink().DefaultPrinterKnown()) {
        ui::MsgBox(QStringLiteral("A default printer has not been selected."), ui::vbInformation);
        return false;
    }
    return true;
}

// Runs the printing statements; a failure ends the job (discarded) with the one error box.
bool PrintAtOnce(PrintSink& sink, const std::function<void()>& print)
{
    try {
        sink.Begin();
        print();
        sink.End();
        return true;
    } catch (const QfError&) {
        // A failure of Discard itself is swallowed, so that the user still gets the box for the
        // first error.
        try {
            sink.Discard();
        } catch (const QfError&) {}
        ui::MsgBox(kPrintError, ui::vbExclamation);
        return false;
    }
}

void PrintText(PrintView& view, bool selection)
{
    if (!MayPrintAtOnce(view, Variant::Text)) return;
    // The text is fetched and tested before the job begins, so an empty one leaves the printer
    // untouched.
    const QString text = selection ? view.SelectedText() : view.Text();
    if (text.isEmpty()) {
        ui::MsgBox(selection ? QStringLiteral("There is no selected text to print.")
                             : QStringLiteral("There is no text to print."),
                   ui::vbInformation);
        return;
    }
    PrintSink& sink = view.Sink();
    if (PrintAtOnce(sink, [&] { sink.DrawText(text, view.TextFont()); }))
        ui::MsgBox(QStringLiteral("Printing Complete."), ui::vbInformation);
}

} // namespace

void PrintImageDocument(PrintView& view) { PrintDocument(view, Variant::Image); }
void PrintTextDocument(PrintView& view) { PrintDocument(view, Variant::Text); }

void PrintImagePage(PrintView& view)
{
    if (!MayPrintAtOnce(view, Variant::Image)) return;
    PrintSink& sink = view.Sink();
    PrintArea area;
    area.direct = Settings.gPrintDirect;
    if (PrintAtOnce(sink, [&] { sink.DrawShownPage(area); })) ui::MsgBox(QStringLiteral("Printing Complete."), ui::vbInformation);
}

void PrintTextPage(PrintView& view) { PrintText(view, false); }
void PrintSelectedText(PrintView& view) { PrintText(view, true); }

std::optional<QRectF> ZoomDestination(const QRect& region, QSize image)
{
    // The edges are subtracted directly, because QRect's width() would be one more, and in 64 bits
    // so that far apart edges cannot overflow. Edges 0 to 200 across and 0 to 100 down give k =
    // 0.5, so an image of 1000 x 800 goes to 1000 x 400; with k = 2 it would be 500 x 800.
    const qint64 width = qint64(region.right()) - region.left();
    if (width == 0) return std::nullopt;
    const float k = float(qint64(region.bottom()) - region.top()) / float(width);
    if (k >= 1) return QRectF(0, 0, double(float(image.width()) / k), image.height());
    return QRectF(0, 0, image.width(), double(k * float(image.height())));
}

void PrintZoomRegion(PrintView& view)
{
    if (!MayPrintAtOnce(view, Variant::Image)) return;
    bool hidden = false;
    if (view.MarkCount() > 0 && view.ShowAnnotationsDown()) {
        // The flag is on for this one display only; hidden remembers that the page has to be
        // displayed again after printing.
        view.SetTempAnnoteHide(true);
        view.DisplayCurrentPage();
        view.SetTempAnnoteHide(false);
        hidden = true;
    }
    PrintSink& sink = view.Sink();
    const QRect shown = view.DisplayRect();
    PrintArea area;
    area.mode = 6;
    area.direct = false;
    // The region's edges as the control gives them: left, top, right, bottom.
    area.source = QRect(QPoint(shown.left(), shown.top()), QPoint(shown.right(), shown.bottom()));
    const std::optional<QRectF> destination = ZoomDestination(shown, view.ImageSize());
    // The missing destination is raised inside the job, so that it ends in the same discard and
    // error box as a printer failure.
    const bool printed = PrintAtOnce(sink, [&] {
        // A region without width has no aspect: the control's division fails.
        if (!destination) throw QfError(runerr::DivisionByZero, QStringLiteral("Division by zero"));
        area.destination = *destination;
        sink.DrawShownPage(area);
    });
    // Done after a failed print too, and before the closing message, so the page is restored while
    // that box is open.
    if (hidden) view.DisplayCurrentPage();
    if (printed) ui::MsgBox(QStringLiteral("Printing Complete."), ui::vbInformation);
}

ui::PrintAnswer AskPrintDialog(qint32 from, qint32 to, qint32 highest, bool selection)
{
    ui::PrintRequest request;
    request.minPage = 1;
    request.maxPage = highest;
    request.fromPage = from;
    request.toPage = to;
    request.allowPageRange = true;
    request.allowSelection = selection;
    request.allowPrintToFile = false;
    std::optional<ui::PrintAnswer> answer = ui::prompts().print(request);
    if (!answer) throw QfError(kCommonDialogCancel, QStringLiteral("Cancel was selected."));
    return *answer;
}

std::pair<qint32, qint32> ChosenRange(const ui::PrintAnswer& answer)
{
    // minmax returns references to the two temporaries; the declared return type copies the values
    // before they end. 9 and 4 give 4 and 9.
    return std::minmax(qint32(answer.fromPage), qint32(answer.toPage));
}

bool ConfirmCancelPrint()
{
    // The second button, No, is the default, so pressing Enter lets the printing go on.
    return ui::MsgBox(QStringLiteral("Cancel Printing?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) == ui::vbYes;
}

} // namespace qf
