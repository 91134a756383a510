// The print procedures over a recording sink: ranges chosen in the dialog, sheets without a
// trailing empty one, Cancel and Abort discarding the job, the page shown afterwards, the
// immediate prints' checks and messages, and the zoom region's arithmetic.
#include "core/doctype.h"
#include "core/session.h"
#include "output/printing.h"
#include "output/recording_print.h"
#include "platform/error.h"
#include "platform/ui/prompt_script.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using qf::CurrentDocument;
using namespace qf::ui;

using qftest::FakePrintView;
using qftest::RecordingSink;

// The procedures and the fakes share the global CurrentDocument, so SetUp gives it starting values
// before each test. The view and the prompt script are members, built anew with the fixture.
class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentDocument.gDocID = 31;
        CurrentDocument.gDocType = -1;
        CurrentDocument.gDocPages = {QString(7 * 8, u'0')}; // seven pages
        // Page 6 is neither the first nor the last of the seven, so a 6 in a result points at the
        // current page and not at either end.
        CurrentDocument.gPageNum = 6;
    }
    qf::SessionOverride session;
    qftest::PromptScript prompts;
    FakePrintView view;
};

TEST_F(Printing, TheDialogOffersTheDocumentsPagesWithoutPrintingToAFile)
{
    // An empty answer stands for Cancel. The request is recorded all the same, so the offered
    // range can be read afterwards.
    prompts.answerPrint(std::nullopt);
    qf::PrintImageDocument(view);
    const auto& request = std::get<PrintRequest>(prompts.recorded().front().request);
    EXPECT_EQ(request.minPage, 1);
    EXPECT_EQ(request.maxPage, 7);
    // The offered range runs from the current page to the last one, here 6 to 7.
    EXPECT_EQ(request.fromPage, 6);
    EXPECT_EQ(request.toPage, 7);
    EXPECT_TRUE(request.allowSelection);
    EXPECT_TRUE(request.allowPageRange);
    EXPECT_FALSE(request.allowPrintToFile);
    // Cancelled: nothing printed, no box, the page stays.
    EXPECT_TRUE(view.sink.job.isEmpty());
    EXPECT_EQ(prompts.messageTexts(), QStringList{});
    EXPECT_EQ(CurrentDocument.gPageNum, 6);
}

TEST_F(Printing, RangesSelectionAndAllPages)
{
    // A reversed range is put in order, so 5 to 2 prints 2, 3, 4, 5. A selection becomes the
    // current page, 6. An answer with neither flag set prints pages 1 to 7.
    const struct {
        const char* name;
        PrintAnswer answer;
        QStringList pages;
    } cases[] = {
        {"pages 5 to 2 print 2 to 5", qftest::PageRange(5, 2), {"2", "3", "4", "5"}},
        {"the selection is the current page",
         [] {
             PrintAnswer a;
             a.selection = true;
             return a;
         }(),
         {"6"}},
        {"all pages", PrintAnswer{}, {"1", "2", "3", "4", "5", "6", "7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view outlives the case, so the job list is emptied and the page set back before the
        // next print.
        view.sink.job.clear();
        CurrentDocument.gPageNum = 6;
        prompts.answerPrint(c.answer);
        qf::PrintImageDocument(view);
        QStringList expected{"use answer", "begin"};
        for (const QString& p : c.pages) {
            // This compares addresses, not texts: the loop variable refers into the list, so just
            // the first element is skipped. A new sheet therefore comes between pages and never
            // before the first or after the last.
            if (&p != &c.pages.front()) expected << "sheet";
            expected << "page " + p + " mode 0";
        }
        expected << "end";
        EXPECT_EQ(view.sink.job, expected);
        EXPECT_EQ(CurrentDocument.gPageNum, 6); // the page shown before, shown again
    }
}

TEST_F(Printing, ThePanelFollowsThePagesAndIsParked)
{
    prompts.answerPrint(qftest::PageRange(1, 2));
    qf::PrintImageDocument(view);
    // The page number is announced before the page is shown, and the panel is parked before page 6
    // comes back. The fake's Cancel relies on that announcement, because it reads the page from
    // the announced text.
    EXPECT_EQ(view.panel,
              (QStringList{"panel 31 Page (1 to 2) 1", "printing 1", "shown 1", "printing 2", "shown 2", "parked", "shown 6"}));
}

TEST_F(Printing, CancelAtPageTwoDiscardsTheJob)
{
    CurrentDocument.gDocPages = {QString(10 * 8, u'0')};
    // The fake confirms Cancel once page 2 has been announced. By then the new sheet has been
    // started but page 2 is not drawn, which is why the job ends in "sheet", "discard" without a
    // "page 2".
    view.cancelAtPage = 2;
    prompts.answerPrint(PrintAnswer{});
    qf::PrintImageDocument(view);
    EXPECT_EQ(view.sink.job, (QStringList{"use answer", "begin", "page 1 mode 0", "sheet", "discard"}));
    EXPECT_EQ(CurrentDocument.gPageNum, 6);
    EXPECT_TRUE(prompts.messageTexts().isEmpty());
}

TEST_F(Printing, AbortInTheErrorBoxDiscardsTheJobAndTheNextOnePrints)
{
    // The sink throws error 482 before it records page 3, so page 2 is the last one drawn. The
    // second queued answer is for the error box that follows.
    view.sink.failDrawOfPage = 3;
    prompts.answerPrint(qftest::PageRange(2, 4)).answer(vbAbort);
    qf::PrintImageDocument(view);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Error 482: Printer error"});
    EXPECT_EQ(view.sink.job, (QStringList{"use answer", "begin", "page 2 mode 0", "sheet", "discard"}));
    EXPECT_EQ(view.panel.back(), "shown 6");
    view.sink.job.clear();
    // Pages count from 1, so 0 matches no page and switches the failure off.
    view.sink.failDrawOfPage = 0;
    prompts.answerPrint(qftest::PageRange(1, 1));
    qf::PrintImageDocument(view);
    EXPECT_EQ(view.sink.job, (QStringList{"use answer", "begin", "page 1 mode 0", "end"}));
}

TEST_F(Printing, TextVariantPrintsEachPagesTextInTheViewsFont)
{
    CurrentDocument.gDocType = 10004;
    // The number before the bar is the page count, here 3. The fake's text is made from the
    // current page number, so "text P2" also proves that page 2 was shown before its text was
    // read.
    CurrentDocument.gDocPages = {QStringLiteral("3|REPORT.TXT")};
    CurrentDocument.gPageNum = 1;
    view.imageView = false;
    prompts.answerPrint(PrintAnswer{});
    qf::PrintTextDocument(view);
    EXPECT_EQ(view.sink.job,
              (QStringList{"use answer", "begin", "text P1 in Courier", "sheet", "text P2 in Courier", "sheet",
                           "text P3 in Courier", "end"}));
}

TEST_F(Printing, KindsWithoutACountPrintNothing)
{
    // These kinds yield no page count, so the procedures return without starting a job. The
    // external file fails in the text variant even in the image view.
    const struct {
        const char* name;
        qint32 kind;
        bool imageView;
        bool text;
    } cases[] = {
        {"a film reference", qf::kFilmReference, false, false},
        {"an external file outside the image view", qf::kExternalDocument, false, true},
        {"an external file, text variant", qf::kExternalDocument, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentDocument.gDocType = c.kind;
        view.imageView = c.imageView;
        c.text ? qf::PrintTextDocument(view) : qf::PrintImageDocument(view);
        EXPECT_TRUE(view.sink.job.isEmpty());
    }
    CurrentDocument.gDocType = qf::kExternalDocument;
    view.imageView = true;
    // The page list from SetUp still holds seven pages, yet two are printed: the count comes from
    // the imaging control.
    view.imagingPages = 2;
    prompts.answerPrint(PrintAnswer{});
    qf::PrintImageDocument(view);
    // An external image file in the image view counts the imaging control's pages.
    EXPECT_EQ(view.sink.job, (QStringList{"use answer", "begin", "page 1 mode 0", "sheet", "page 2 mode 0", "end"}));
}

TEST_F(Printing, ImmediatePrintsCheckThePrinterAndTellTheEnd)
{
    view.sink.printerKnown = false;
    prompts.answer(vbOK);
    qf::PrintImagePage(view);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"A default printer has not been selected."});
    EXPECT_TRUE(view.sink.job.isEmpty());

    // The reset drops the earlier box, so front() below is the message of this print.
    prompts.reset();
    view.sink.printerKnown = true;
    prompts.answer(vbOK);
    qf::PrintImagePage(view);
    EXPECT_EQ(view.sink.job, (QStringList{"begin", "page 6 mode 0", "end"}));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Printing Complete."});
    EXPECT_EQ(prompts.recorded().front().style, vbInformation);

    // A failure ends the job (discarded) and shows the one error box.
    prompts.reset();
    view.sink.job.clear();
    // Page 6 is the current page, so its drawing throws after Begin and the started job has to be
    // discarded.
    view.sink.failDrawOfPage = 6;
    prompts.answer(vbOK);
    qf::PrintImagePage(view);
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{"There was an error printing to the printer.  Make sure that a default "
                          "printer has been configured."});
    EXPECT_EQ(prompts.recorded().front().style, vbExclamation);
    EXPECT_EQ(view.sink.job, (QStringList{"begin", "discard"}));
}

TEST_F(Printing, TextPrintsAreForColdPagesOnly)
{
    // An image document shown as full text prints nothing and shows nothing.
    view.imageView = false;
    qf::PrintTextPage(view);
    qf::PrintSelectedText(view);
    EXPECT_TRUE(view.sink.job.isEmpty());

    CurrentDocument.gDocType = 10001;
    CurrentDocument.gDocPages = {QStringLiteral("2|R.TXT")};
    // Two boxes are expected: the first call has no selection and says so, the second prints and
    // reports the end.
    prompts.answer(vbOK).answer(vbOK);
    qf::PrintSelectedText(view);
    view.selected = QStringLiteral("line 1\nline 2");
    qf::PrintSelectedText(view);
    EXPECT_EQ(prompts.messageTexts(), (QStringList{"There is no selected text to print.", "Printing Complete."}));
    EXPECT_EQ(view.sink.job, (QStringList{"begin", "text line 1\nline 2 in Courier", "end"}));
}

TEST_F(Printing, ZoomDestinationsFollowTheRegionsAspect)
{
    // K is height divided by width, taken from the corner differences: 300 - 100 = 200 and 450 -
    // 50 = 400 give K 2. QRect::width() would say 201. Above 1 the image width is divided by K
    // (800 / 2 = 400), below 1 the height is multiplied by it (900 * 0.5 = 450). Equal left and
    // right sides leave K undefined, hence no destination.
    const struct {
        const char* name;
        QRect region;
        QSize image;
        std::optional<QRectF> destination;
    } cases[] = {
        {"200 by 400 (K 2)", QRect(QPoint(100, 50), QPoint(300, 450)), {800, 900}, QRectF(0, 0, 400, 900)},
        {"400 by 200 (K 0.5)", QRect(QPoint(0, 0), QPoint(400, 200)), {800, 900}, QRectF(0, 0, 800, 450)},
        {"square (K 1)", QRect(QPoint(10, 10), QPoint(110, 110)), {800, 900}, QRectF(0, 0, 800, 900)},
        {"no width", QRect(QPoint(10, 10), QPoint(10, 110)), {800, 900}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qf::ZoomDestination(c.region, c.image), c.destination);
    }
}

TEST_F(Printing, ZoomHidesTheMarksAndShowsThemAgain)
{
    view.display = QRect(QPoint(0, 0), QPoint(400, 200));
    // With marks present and shown, the page is redisplayed without them before printing and with
    // them afterwards, and the hide flag must be off again at the end.
    view.marks = 2;
    view.marksShown = true;
    prompts.answer(vbOK);
    qf::PrintZoomRegion(view);
    EXPECT_EQ(view.sink.job, (QStringList{"begin", "page 6 mode 6", "end"}));
    EXPECT_EQ(view.sink.lastArea.source, QRect(QPoint(0, 0), QPoint(400, 200)));
    EXPECT_EQ(view.sink.lastArea.destination, QRectF(0, 0, 800, 450));
    EXPECT_FALSE(view.sink.lastArea.direct);
    EXPECT_EQ(view.panel, (QStringList{"redisplay without marks", "redisplay"}));
    EXPECT_FALSE(view.tempHide);

    // A page without marks is not shown again; a region without width is the printing error.
    view.panel.clear();
    view.sink.job.clear();
    // marksShown is still true, so the count of 0 alone prevents the redisplay.
    view.marks = 0;
    view.display = QRect(QPoint(5, 0), QPoint(5, 200));
    prompts.reset();
    prompts.answer(vbOK);
    qf::PrintZoomRegion(view);
    EXPECT_TRUE(view.panel.isEmpty());
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{"There was an error printing to the printer.  Make sure that a default "
                          "printer has been configured."});
    // The job has already begun when the region proves unusable, so it must be discarded.
    EXPECT_EQ(view.sink.job, (QStringList{"begin", "discard"}));
}

TEST_F(Printing, CancelAsksFirst)
{
    prompts.answer(vbNo).answer(vbYes);
    EXPECT_FALSE(qf::ConfirmCancelPrint());
    EXPECT_TRUE(qf::ConfirmCancelPrint());
    EXPECT_EQ(prompts.recorded().front().text, "Cancel Printing?");
    // The second button is No, so pressing Enter at once keeps the print going.
    EXPECT_EQ(prompts.recorded().front().style, vbYesNo | vbQuestion | vbDefaultButton2);
}

} // namespace
