// Batch printing: the selected rows counted and confirmed, the range asked once, then each row's
// document loaded, its pages within the range shown and printed, and the results panel shown.
#include "output/batchprint.h"
#include "core/cleardocument.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/settings.h"
#include "output/printing.h"
#include "viewer/documentrecord.h"
#include <functional>
#include <tuple>

namespace qf {

void btnBatchPrint_Click(BatchPrintView& view)
{
    view.ResetIdleCount();
    if (view.GridRows() < 2 || view.GridRow() < 1) return;
    int selected = 0;
    for (int row = 1; row < view.GridRows(); ++row)
        if (view.RowSelected(row)) ++selected;
    if (selected == 0) {
        ui::MsgBox(QStringLiteral("Please select at least one document to print."), ui::vbInformation);
        view.ResetIdleCount();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Print the selected ") + QString::number(selected) + QStringLiteral(" documents?"),
                   ui::vbYesNo | ui::vbQuestion) == ui::vbNo) {
        view.ResetIdleCount();
        return;
    }

    const QString procedure = QStringLiteral("btnBatchPrint_Click");
    PrintSink& sink = view.Sink();
    bool panelShown = false;
    bool jobOpen = false;
    // Abort: the job is ended without printing (so that the next one can begin), the panel parked.
    const auto aborted = [&] {
        if (jobOpen) sink.Discard();
        if (panelShown) view.ParkPrintPanel();
        view.SetBusyPointer(false);
        view.ResetIdleCount();
    };
    const auto step = [&](const std::function<void()>& f) {
        if (RunStep(procedure, f) != StepResult::Aborted) return true;
        aborted();
        return false;
    };
    const auto cleanUp = [&] {
        view.DisableViewSubmenus();
        ClearCurrentDocument();
        view.ClearDocumentDisplay();
        view.ParkPrintPanel();
        view.ResetIdleCount();
        view.ShowPnlResults();
        view.SetBusyPointer(false);
    };

    view.SetBusyPointer(true);
    // The highest page is 9999 (not 10000).
    std::optional<ui::PrintAnswer> answer;
    if (!step([&] { answer = AskPrintDialog(1, 9999, 9999, false); })) return;
    qint32 from = 0, to = 0;
    if (answer->pageRange) std::tie(from, to) = ChosenRange(*answer);
    view.ShowPrintPanel(QString(), QStringLiteral("Page"), QString());
    panelShown = true;
    PrintArea area;
    area.direct = Settings.gPrintDirect;
    PrintFont font;
    if (!step([&] {
            font = view.TextFont();
            sink.UseAnswer(*answer);
            sink.Begin();
            jobOpen = true;
        }))
        return;

    bool anyPrinted = false;
    for (int row = 1; row < view.GridRows(); ++row) {
        if (!view.RowSelected(row)) continue;
        CurrentDocument.gDocID = RoundTo<qint32>(LeadingNumber(view.GridIndexId(row))).value_or(0);
        view.SetPrintDocNum(QString::number(CurrentDocument.gDocID));
        bool loaded = false;
        if (!step([&] {
                view.ClearDocumentDisplay();
                loaded = view.LoadDocument();
            }))
            return;
        if (!loaded) break; // the loader has said why; the rows below are not printed
        const qint32 kind = CurrentDocument.gDocType;
        if (!IsImageDocument(kind) && !IsColdReport(kind)) continue;
        if (!step([&] { view.DisplayCurrentDocument(); })) return;
        const qint32 count = IsColdReport(kind) ? ColdPageCount(CurrentDocument) : ImagePageCount(CurrentDocument);
        qint32 first = 1, last = count;
        if (from > 0) {
            if (count < from) continue;
            first = from;
            last = count >= to ? to : count;
        }
        for (qint32 p = first; p <= last; ++p) {
            view.SetPrintPageNum(QString::number(p) + QStringLiteral(" of ") + QString::number(last));
            view.LetEventsRun();
            if (view.CancelConfirmed()) {
                sink.Discard();
                cleanUp();
                return;
            }
            if (!step([&] { view.ShowPage(qint16(p)); })) return;
            // Each page after the first begins a sheet of its own: no sheet is left empty.
            if (anyPrinted && !step([&] { sink.NewSheet(); })) return;
            if (!step([&] {
                    if (view.ImageView())
                        sink.DrawShownPage(area);
                    else
                        sink.DrawText(view.Text(), font);
                }))
                return;
            anyPrinted = true;
        }
    }
    // A job that printed nothing is discarded rather than sent.
    if (!anyPrinted) {
        sink.Discard();
    } else if (!step([&] { sink.End(); })) {
        return;
    }
    cleanUp();
}

} // namespace qf
