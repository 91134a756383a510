// Find text over a five-page COLD report through the recording stand-ins: hits of either case in
// turn, the search from the start and from the current position, a stop between pages, and the
// find window's settings in FIND.
#include "core/ini.h"
#include "platform/files/cp1252.h"
#include "viewer/display.h"
#include "viewer/documentrecord.h"
#include "viewer/findtext.h"
#include "viewer/recording_viewer.h"
#include "viewer/viewer_fixture.h"
#include <gtest/gtest.h>

namespace {

using namespace qffixture;
using qf::CurrentDocument;
using qf::FindResult;

// Runs the search against one loaded five-page report and judges it by what it leaves behind: the
// result, the page number in CurrentDocument, the selection in the text view, the ShowText entries
// in the trace and the prompts. A search test first puts a page on display with Show, queues an
// answer for a message box it expects, then calls Find. The page and the selection carry over
// between calls, so a second Find from the current position goes on where the first one ended.
class FindText : public qftest::ViewerTest {
protected:
    FindText()
        : ViewerTest({3, QStringLiteral("REPORTS"), true, {{1, {qf::ftText, QStringLiteral("TITLE")}}}})
    {}

    void SetUp() override
    {
        ViewerTest::SetUp();
        Load(AddColdReport(project, {groups}, qftest::FindTextReport()).ids[0]);
    }

    // Shows page `page` as the viewer would have it before the search.
    void Show(qint16 page)
    {
        CurrentDocument.gPageNum = page;
        qf::DisplayCurrentPage(r.viewer);
        // Show displays a page itself; without this its own ShowText entries would be counted by
        // PagesShown as pages of the search.
        r.trace.clear();
    }

    FindResult Find(const QString& what, qf::FindOrigin origin, const std::function<bool()>& stop = {})
    {
        // Calling an empty std::function throws, so a missing stop is replaced by one that lets
        // the search run on.
        return qf::FindText(
            r.viewer, r.textView, what, origin, stop ? stop : [] { return false; });
    }

    int PagesShown() const { return int(r.trace.count(QStringLiteral("ShowText"))); }
};

TEST_F(FindText, FindsEitherCaseInTurnAndThenNothingMore)
{
    Show(1);
    EXPECT_EQ(Find(QStringLiteral("total"), qf::findStartOfDocument), FindResult::Found);
    EXPECT_EQ(CurrentDocument.gPageNum, 3);
    EXPECT_EQ(PagesShown(), 3) << "page 1 is shown and searched again from its start";
    EXPECT_EQ(r.textView.Selected(), QStringLiteral("TOTAL"));

    r.trace.clear();
    EXPECT_EQ(Find(QStringLiteral("total"), qf::findCurrentPosition), FindResult::Found);
    EXPECT_EQ(PagesShown(), 0) << "the second hit is on the same page";
    EXPECT_EQ(r.textView.Selected(), QStringLiteral("Total"));
    // indexOf is case-sensitive here, so the offset cannot be that of the capitals hit found
    // first.
    EXPECT_EQ(r.textView.start, r.host.text.indexOf(QStringLiteral("Total 250")));

    prompts.answer(qf::ui::vbOK);
    EXPECT_EQ(Find(QStringLiteral("total"), qf::findCurrentPosition), FindResult::NotFound);
    // The trace is not cleared before this search, but the one before added no page to it, so the
    // two are pages 4 and 5.
    EXPECT_EQ(PagesShown(), 2);
    EXPECT_EQ(CurrentDocument.gPageNum, 5) << "the last page searched stays shown";
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Search Text not found."});
    EXPECT_EQ(prompts.recorded().back().style, qf::ui::vbInformation);
}

TEST_F(FindText, FromTheCurrentPositionOnTheLastPageNothingMoves)
{
    Show(5);
    prompts.answer(qf::ui::vbOK);
    EXPECT_EQ(Find(QStringLiteral("sums"), qf::findCurrentPosition), FindResult::NotFound);
    EXPECT_EQ(PagesShown(), 0);
    EXPECT_EQ(CurrentDocument.gPageNum, 5);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Search Text not found."});
}

TEST_F(FindText, AHitAfterTheCaretIsFoundWithoutAnotherPage)
{
    Show(3);
    r.textView.Select(3, 0); // the caret inside "TOTAL": that one is behind it
    EXPECT_EQ(Find(QStringLiteral("TOTAL"), qf::findCurrentPosition), FindResult::Found);
    EXPECT_EQ(PagesShown(), 0);
    EXPECT_EQ(r.textView.Selected(), QStringLiteral("Total"));
}

TEST_F(FindText, AStopBetweenPagesEndsSilentlyOnThePageReached)
{
    Show(1);
    int checks = 0;
    // The first two checks return false and let pages 1 and 2 be shown; the third returns true
    // before page 3 is reached.
    EXPECT_EQ(Find(QStringLiteral("grand"), qf::findStartOfDocument, [&] { return ++checks == 3; }), FindResult::Stopped);
    EXPECT_EQ(checks, 3) << "the stop is looked at before each page";
    EXPECT_EQ(PagesShown(), 2);
    EXPECT_EQ(CurrentDocument.gPageNum, 2);
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(FindText, NothingToFindIsSaidAndNoPageIsShown)
{
    Show(2);
    prompts.answer(qf::ui::vbOK);
    EXPECT_EQ(Find(QString(), qf::findStartOfDocument), FindResult::NothingToFind);
    EXPECT_EQ(PagesShown(), 0);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Enter a word or phrase to find."});
}

TEST_F(FindText, PagesCountedByTheDocumentsKind)
{
    qf::DocumentRecord doc;
    doc.gDocType = 10001;
    // For this type the count is the number before the bar, so one entry stands for five pages.
    doc.gDocPages = {QStringLiteral("5|00000001")};
    EXPECT_EQ(qf::SearchPageCount(doc), 5);
    doc.gDocType = -1;
    // For this type the string's length counts, eight characters to a page. Rounding a half
    // upwards would give 3 here.
    doc.gDocPages = {QStringLiteral("ABCDE001ABCDE002ABCD")}; // 20 / 8 = 2.5: to the even one
    EXPECT_EQ(qf::SearchPageCount(doc), 2);
    doc.gDocPages = {};
    EXPECT_EQ(qf::SearchPageCount(doc), 0);
}

TEST_F(FindText, TheWindowsSettingsInFind)
{
    const QString section = QStringLiteral("FIND");
    qf::WriteFindSettings({1200, 300, QStringLiteral("  total due "), qf::findStartOfDocument});
    qf::FindSettings s = qf::ReadFindSettings(20000, 15000);
    EXPECT_EQ(s.left, 1200);
    EXPECT_EQ(s.top, 300);
    EXPECT_EQ(s.lastText, QStringLiteral("TOTAL DUE")) << "stored trimmed and upper-cased";
    EXPECT_EQ(s.lastFrom, qf::findStartOfDocument);

    // The raw strings go straight into the ini file, since WriteFindSettings takes typed values
    // and could not store "AB" as a position.
    struct Case {
        const char* left;
        const char* from;
        double shownLeft;
        qf::FindOrigin origin;
    };
    // A left of 0 up to, but not including, the first argument is kept: 19999 passes, while 20000,
    // -50 and "AB" become 0. For the origin only "1" gives the start of the document; "0", "2" and
    // an empty value give the current position.
    for (const Case c : {Case{"-50", "0", 0, qf::findCurrentPosition}, Case{"20000", "2", 0, qf::findCurrentPosition},
                         Case{"AB", "", 0, qf::findCurrentPosition}, Case{"19999", "1", 19999, qf::findStartOfDocument}}) {
        SCOPED_TRACE(c.left);
        qf::WriteIni(section, QStringLiteral("LEFT"), QLatin1String(c.left));
        qf::WriteIni(section, QStringLiteral("LASTFROM"), QLatin1String(c.from));
        s = qf::ReadFindSettings(20000, 15000);
        EXPECT_EQ(s.left, c.shownLeft);
        // TOP is not rewritten in the loop, so a rejected LEFT must not reset it as well.
        EXPECT_EQ(s.top, 300);
        EXPECT_EQ(s.lastFrom, c.origin);
    }
}

} // namespace
