// Batch printing over a recording sink: rows and ranges, skipped kinds, a missing document ending
// the job, Cancel, the confirmation, and the state the batch leaves behind.
#include "core/doctype.h"
#include "output/batchprint.h"
#include "output/recording_print.h"
#include "platform/ui/prompt_script.h"
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using namespace qf::ui;
using qf::CurrentDocument;

// Runs btnBatchPrint_Click against a view held in memory, so a batch can be followed without a
// database or a printer. The view offers rows, a selection and a map of documents; LoadDocument
// copies the entry for the current id into the global CurrentDocument, which the command and the
// view share. Printed output lands in the view's recording sink and window calls in a list of
// strings. A test queues its prompt answers first, the confirmation before the print dialog, then
// clicks and reads both records.
struct Doc {
    qint32 kind;
    QString pages;
};

class FakeBatchView : public qftest::FakePrintViewOf<qf::BatchPrintView> {
public:
    std::vector<qint32> rows{0}; // element r: the INDEXID in row r (row 0 the headings)
    std::set<int> selected;
    int currentRow = 1;
    // An id that a row names but this map lacks plays a document that is gone, as 18 does in row
    // 8.
    std::map<qint32, Doc> documents;
    // Keeps the window calls in the order they came, so a test can check the sequence as well as
    // the calls.
    QStringList window;

    int GridRows() const override { return int(rows.size()); }
    int GridRow() const override { return currentRow; }
    bool RowSelected(int row) const override { return selected.count(row) > 0; }
    QString GridIndexId(int row) const override { return QString::number(rows.at(size_t(row))); }
    // Looks the document up by gDocID, which must be set before the call. A miss is logged and
    // returns false, leaving the kind and pages of the previous document in place.
    bool LoadDocument() override
    {
        const auto it = documents.find(CurrentDocument.gDocID);
        if (it == documents.end()) {
            window << QStringLiteral("missing %1").arg(CurrentDocument.gDocID);
            return false;
        }
        CurrentDocument.gDocType = it->second.kind;
        CurrentDocument.gDocPages = {it->second.pages};
        return true;
    }
    void DisplayCurrentDocument() override
    {
        CurrentDocument.gPageNum = 1;
        // A COLD report is shown as text, every other kind as an image.
        imageView = !qf::IsColdReport(CurrentDocument.gDocType);
    }
    // Leaves no entry in window, like ResetIdleCount, so the exact list in the Cancel test does
    // not depend on how often either is called.
    void ClearDocumentDisplay() override {}
    void DisableViewSubmenus() override { window << "view sub-menus off"; }
    void ShowPnlResults() override { window << "results panel"; }
    void SetBusyPointer(bool busy) override { window << (busy ? "hourglass" : "default pointer"); }
    void ResetIdleCount() override {}
};

class BatchPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Row 1: 2 image pages; row 2: 40-page COLD report; row 3: 12 pages; row 4: 6 pages;
        // row 5: 3 pages; row 6: an external file; row 7: a film reference; row 8: gone.
        view.rows = {0, 11, 12, 13, 14, 15, 16, 17, 18};
        // Image documents take 8 characters a page here: 16 make 2 pages, 96 make 12, 48 make 6
        // and 24 make 3. The COLD report states its count before the bar. Id 18 is left out on
        // purpose.
        view.documents = {{11, {-1, QString(16, u'0')}},        {12, {10003, QStringLiteral("40|REPORT")}},
                          {13, {-1, QString(96, u'0')}},        {14, {-1, QString(48, u'0')}},
                          {15, {2, QString(24, u'0')}},         {16, {qf::kExternalDocument, QStringLiteral("/x/a.tif")}},
                          {17, {qf::kFilmReference, QString()}}};
    }
    // The pages printed, as "id:page", in job order; sheets between them as "|".
    QString Printed() const
    {
        QStringList out;
        for (const QString& entry : view.sink.job) {
            // Takes the second word of each entry and drops the P of a text page, so image and
            // report pages both come out as bare numbers. Other entries, such as the closing
            // "end", are passed over.
            if (entry == "sheet") out << "|";
            if (entry.startsWith("page ")) out << entry.section(u' ', 1, 1);
            if (entry.startsWith("text P")) out << entry.section(u' ', 1, 1).mid(1);
        }
        return out.join(u' ');
    }
    qf::SessionOverride session;
    qftest::PromptScript prompts;
    FakeBatchView view;
};

TEST_F(BatchPrint, NoSelectionOrNoCurrentRow)
{
    prompts.answer(vbOK);
    qf::btnBatchPrint_Click(view);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Please select at least one document to print."});
    view.selected = {1};
    // A row is selected this time, but none is current, and the command ends without printing.
    view.currentRow = 0;
    qf::btnBatchPrint_Click(view);
    EXPECT_TRUE(view.sink.job.isEmpty());
}

TEST_F(BatchPrint, NoToTheQuestionPrintsNothing)
{
    view.selected = {1, 3};
    prompts.answer(vbNo);
    // No answer for the print dialog is queued, since No must end the command before it opens.
    qf::btnBatchPrint_Click(view);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Print the selected 2 documents?"});
    EXPECT_EQ(prompts.recorded().front().style, vbYesNo | vbQuestion);
    EXPECT_TRUE(view.sink.job.isEmpty());
}

TEST_F(BatchPrint, TheDialogAsksForPagesUpTo9999WithoutSelection)
{
    view.selected = {1};
    // An empty answer stands for a print dialog closed with Cancel.
    prompts.answer(vbYes).answerPrint(std::nullopt);
    qf::btnBatchPrint_Click(view);
    // Entry 0 is the question and entry 1 the dialog; std::get throws if that entry holds another
    // kind of request.
    const auto& request = std::get<PrintRequest>(prompts.recorded().at(1).request);
    EXPECT_EQ(request.maxPage, 9999);
    EXPECT_EQ(request.toPage, 9999);
    EXPECT_EQ(request.fromPage, 1);
    EXPECT_FALSE(request.allowSelection);
    EXPECT_FALSE(request.allowPrintToFile);
    EXPECT_TRUE(view.sink.job.isEmpty());
    // The pointer must be restored last, even when the dialog was cancelled.
    EXPECT_EQ(view.window.back(), "default pointer");
}

TEST_F(BatchPrint, RangesPerDocument)
{
    // The bars check the sheet breaks: one between any two printed pages, also across documents as
    // in "9 | 4", and none before the first or after the last. A range given backwards, 9 to 4,
    // prints as 4 to 9 and stops at a document's own last page.
    const struct {
        const char* name;
        std::set<int> rows;
        PrintAnswer answer;
        QString printed;
    } cases[] = {
        {"3 to 9999: the 2-page document is skipped, the COLD report prints 3 to 40",
         {1, 2},
         qftest::PageRange(3, 9999),
         [] {
             QStringList p;
             // Gives the 38 page numbers from 3 to 40.
             for (int i = 3; i <= 40; ++i) p << QString::number(i);
             return p.join(QStringLiteral(" | "));
         }()},
        {"9 to 4: 4 to 9 of 12, 4 to 6 of 6, 3 pages skipped",
         {3, 4, 5},
         qftest::PageRange(9, 4),
         "4 | 5 | 6 | 7 | 8 | 9 | 4 | 5 | 6"},
        {"all pages; external files and film references skipped", {1, 5, 6, 7}, PrintAnswer{}, "1 | 2 | 1 | 2 | 3"},
        {"a skipped last row leaves no empty sheet", {1, 6}, PrintAnswer{}, "1 | 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is shared by all cases, so the job is emptied for each; otherwise Printed would
        // return earlier pages too.
        view.sink.job.clear();
        view.selected = c.rows;
        prompts.answer(vbYes).answerPrint(c.answer);
        qf::btnBatchPrint_Click(view);
        EXPECT_EQ(Printed(), c.printed);
        EXPECT_EQ(view.sink.job.back(), "end");
    }
}

TEST_F(BatchPrint, AMissingDocumentEndsTheJobAtItsRow)
{
    view.rows = {0, 11, 18, 15}; // the gone document between two printable ones
    view.selected = {1, 2, 3};
    prompts.answer(vbYes).answerPrint(PrintAnswer{});
    qf::btnBatchPrint_Click(view);
    // Document 15 in the third row would have added three pages. The two already printed are kept,
    // because the job closes with "end" and not with "discard".
    EXPECT_EQ(Printed(), "1 | 2");
    EXPECT_EQ(view.sink.job.back(), "end");
    EXPECT_TRUE(view.window.contains("missing 18"));
}

TEST_F(BatchPrint, ANothingPrintedJobIsDiscarded)
{
    // Both rows are of skipped kinds, an external file and a film reference, so no page reaches
    // the sink.
    view.selected = {6, 7};
    prompts.answer(vbYes).answerPrint(PrintAnswer{});
    qf::btnBatchPrint_Click(view);
    EXPECT_EQ(view.sink.job.back(), "discard");
}

TEST_F(BatchPrint, CancelDiscardsTheWholeJobAndTheBatchEndsOnTheResults)
{
    view.selected = {3};
    // Cancels within the 12-page document, after the panel has shown page 2 of 12.
    view.cancelAtPage = 3;
    prompts.answer(vbYes).answerPrint(PrintAnswer{});
    qf::btnBatchPrint_Click(view);
    EXPECT_EQ(view.sink.job.back(), "discard");
    // No document may stay current after the batch, so the id goes back to 0.
    EXPECT_EQ(CurrentDocument.gDocID, 0);
    // Compares the whole list, so an extra, missing or misplaced window call fails. The pointer is
    // reset after the results panel is back.
    EXPECT_EQ(view.window, (QStringList{"hourglass", "view sub-menus off", "results panel", "default pointer"}));
    EXPECT_TRUE(view.panel.contains("printing 2 of 12"));
    EXPECT_TRUE(view.panel.contains("parked"));
}

} // namespace
