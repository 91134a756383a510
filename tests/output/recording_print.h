// A recording print sink and document view for the print procedures' tests: the job as the
// printer would get it, the pages shown and the print panel's texts, in order.
#pragma once
#include "core/session.h"
#include "output/printsink.h"
#include "platform/error.h"
#include <QStringList>

namespace qftest {

using qf::CurrentDocument;
using qf::ui::PrintAnswer;

// Records the job as the printer would get it: "sheet" for each new sheet, the pages and texts
// drawn, "end" or "discard".
class RecordingSink : public qf::PrintSink {
public:
    QStringList job;
    bool printerKnown = true;
    int failDrawOfPage = 0;
    qf::PrintArea lastArea;
    bool DefaultPrinterKnown() const override { return printerKnown; }
    void UseAnswer(const PrintAnswer&) override { job << "use answer"; }
    void Begin() override { job << "begin"; }
    void DrawShownPage(const qf::PrintArea& area) override
    {
        if (CurrentDocument.gPageNum == failDrawOfPage) throw qf::QfError(482, QStringLiteral("Printer error"));
        lastArea = area;
        job << QStringLiteral("page %1 mode %2").arg(CurrentDocument.gPageNum).arg(area.mode);
    }
    void DrawText(const QString& text, const qf::PrintFont& font) override
    {
        job << QStringLiteral("text %1 in %2").arg(text, font.name);
    }
    void NewSheet() override { job << "sheet"; }
    void End() override { job << "end"; }
    void Discard() override { job << "discard"; }
};

// The view over any interface that extends PrintView (the batch's window adds to it).
template <class Base = qf::PrintView>
class FakePrintViewOf : public Base {
public:
    RecordingSink sink;
    bool imageView = true;
    int imagingPages = 0;
    QString selected;
    int cancelAtPage = 0; // Cancel confirmed while the events before this page run
    int marks = 0;
    bool marksShown = false;
    bool tempHide = false;
    QStringList panel;
    QRect display;
    QSize image{800, 900};

    qf::PrintSink& Sink() override { return sink; }
    void ShowPage(qint16 page) override
    {
        CurrentDocument.gPageNum = page;
        panel << QStringLiteral("shown %1").arg(page);
    }
    bool ImageView() const override { return imageView; }
    int ImagingPageCount() const override { return imagingPages; }
    QString Text() const override { return QStringLiteral("P%1").arg(CurrentDocument.gPageNum); }
    QString SelectedText() const override { return selected; }
    qf::PrintFont TextFont() const override { return {QStringLiteral("Courier"), 9, false, false}; }
    QRect DisplayRect() const override { return display; }
    QSize ImageSize() const override { return image; }
    int MarkCount() const override { return marks; }
    bool ShowAnnotationsDown() const override { return marksShown; }
    void SetTempAnnoteHide(bool on) override { tempHide = on; }
    void DisplayCurrentPage() override { panel << (tempHide ? "redisplay without marks" : "redisplay"); }
    void ShowPrintPanel(const QString& doc, const QString& caption, const QString& page) override
    {
        panel << QStringLiteral("panel %1 %2 %3").arg(doc, caption, page);
    }
    void SetPrintDocNum(const QString& text) override { panel << "doc " + text; }
    void SetPrintPageNum(const QString& text) override
    {
        current = text.section(u' ', 0, 0).toInt(); // "3" or "3 of 12"
        panel << "printing " + text;
    }
    void LetEventsRun() override {}
    bool CancelConfirmed() const override { return cancelAtPage > 0 && current >= cancelAtPage; }
    void ParkPrintPanel() override { panel << "parked"; }

private:
    int current = 0;
};

using FakePrintView = FakePrintViewOf<>;

// The print dialog's answer for the page range from `from` to `to`.
inline PrintAnswer PageRange(int from, int to)
{
    PrintAnswer a;
    a.pageRange = true;
    a.fromPage = from;
    a.toPage = to;
    return a;
}

} // namespace qftest
