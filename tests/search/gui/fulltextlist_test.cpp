// The full-text page list of a found document: its rows of pages and excerpts, the page chosen
// handed to the Display command, its messages, and its placement kept in FULLTEXTPAGELIST.
#include "core/ini.h"
#include "platform/grid/gui/grid.h"
#include "search/gui/frmFullTextPageList.h"
#include "search/gui/search_window.h"
#include "support/window_checks.h"
#include <QScreen>

namespace {

using namespace qf;
using namespace searchtest;

// Exercises the page list opened over a search result: which pages it shows, which page it hands
// on, what it says when nothing fits, and how its placement is kept. A test first searches so that
// a hit is the current row, then opens the modal list with a callback that checks the window and
// closes it. Display commands land in ran as pairs of command and page number, and the saved
// placement is read from the ini section once the window has closed.
class FullTextList : public SearchWindowTest {
protected:
    // Document 1 holds "alpha" on pages 1 and 3, in different case, with a page lacking it in
    // between, so the second row of the list does not carry page number 2. Document 2 holds the
    // word nowhere.
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        ProjectDefinition p{4, QStringLiteral("LETTERS"), true, {{1, FieldDefinition{ftText, QStringLiteral("NAME")}}}};
        std::vector<qffixture::DocumentRow> docs = {Doc(1, {{1, Text("A")}}), Doc(2, {{1, Text("B")}})};
        docs[0].fullText = qffixture::FullTextMemo({"alpha beta", "nothing here", "gamma ALPHA delta"});
        docs[1].fullText = qffixture::FullTextMemo({"zzz"});
        Open(p, docs);
        Record({C::btnDisplay});
    }

    // A search for these words in the full text; the first hit is the current row.
    void SearchWords(const QString& words)
    {
        // Brings the criteria back to the front, since a finished search leaves the results panel
        // current.
        form->ShowPnlSearch();
        Type(Criteria().FullTextBox(), words);
        PressSearch();
        ASSERT_EQ(form->CurrentPanel(), panelResults);
    }

    // Runs Full Text Pages with `act` on its window once it is up.
    void ListPages(std::function<void(frmFullTextPageList*)> act)
    {
        bool shown = false;
        // The callback is registered before the command runs, because the modal window holds
        // RunCommand until it closes. act has to close the window itself, through btnDisplay or
        // btnClose. The shown flag catches a command that opens no window, where the checks inside
        // act would silently be skipped.
        qftest::WhenModal<frmFullTextPageList>([&](frmFullTextPageList* w) {
            shown = true;
            act(w);
        });
        form->RunCommand(C::mnuPUHitlistFullText);
        EXPECT_TRUE(shown);
    }

    QString Ini(const char* key) const
    {
        // The default "-" marks a missing key, so it cannot be taken for one of the saved numbers.
        return ReadIni(QStringLiteral("FULLTEXTPAGELIST"), QLatin1String(key), QStringLiteral("-"));
    }
};

TEST_F(FullTextList, ThePagesHoldingTheWordsAreListedAndTheChosenOneIsDisplayed)
{
    SearchWords(QStringLiteral("alpha"));
    ASSERT_EQ(Column(1), QStringList{"A"});
    ListPages([&](frmFullTextPageList* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Full Text Search Results for ALPHA"));
        EXPECT_EQ(w->DocID, 1);
        EXPECT_EQ(w->ProjID, 4);
        qf::grid::Grid* pages = w->grdPage;
        EXPECT_EQ(pages->TextMatrix(0, 0), QStringLiteral("Page"));
        EXPECT_EQ(pages->TextMatrix(0, 1), QStringLiteral("Full Text"));
        ASSERT_EQ(pages->Rows(), 3);
        EXPECT_EQ(pages->TextMatrix(1, 0), QStringLiteral("1"));
        EXPECT_EQ(pages->TextMatrix(1, 1), QStringLiteral("alpha beta"));
        EXPECT_EQ(pages->TextMatrix(2, 0), QStringLiteral("3"));
        EXPECT_EQ(pages->TextMatrix(2, 1), QStringLiteral("gamma ALPHA delta"));
        EXPECT_EQ(pages->Row(), 1);
        // Grid row 2 holds page 3, so the 3 recorded afterwards proves that the page number is
        // handed on and not the row index.
        pages->SetRow(2);
        w->btnDisplay->click();
    });
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], std::make_pair(C::btnDisplay, 3)) << "the viewer opens the document at the chosen page";
    EXPECT_FALSE(IsHourglass());
}

TEST_F(FullTextList, ADocumentWithoutTheWordsListsNothingAndDisplayPageAsksForARow)
{
    // The search makes document 2 the current row; the box is then changed without searching
    // again. The list goes by the box as it stands, looks for ALPHA in a document holding only
    // "zzz", and comes up empty.
    SearchWords(QStringLiteral("zzz"));
    Criteria().FullTextBox()->setText(QStringLiteral("ALPHA"));
    // One answer is for the message about no matching pages, the other for Display pressed with
    // only the header row present.
    prompts.answer(ui::vbOK).answer(ui::vbOK);
    ListPages([&](frmFullTextPageList* w) {
        EXPECT_EQ(w->grdPage->Rows(), 1) << "the header row alone";
        w->btnDisplay->click();
        EXPECT_TRUE(w->isVisible()) << "the list stays open";
        w->btnClose->click();
    });
    EXPECT_EQ(prompts.messageTexts(),
              QStringList({"None of the pages within this document meet the Full Text Search Criteria.",
                           "Please select a page to display."}));
    EXPECT_TRUE(ran.empty()) << "closed without a choice: nothing is displayed";
}

TEST_F(FullTextList, ItsPlacementIsReadBackAndSavedAsItCloses)
{
    SearchWords(QStringLiteral("alpha"));
    const QRect screen = form->screen()->geometry();
    struct Case {
        const char* what;
        std::map<QString, QString> saved;
        bool maximized;
        QRect expected; // twips; left -1: centred across the screen
        std::map<QString, QString> after;
    };
    const Case cases[] = {
        {"as saved",
         {{"WIDTH", "6000"}, {"HEIGHT", "4500"}, {"LEFT", "600"}, {"TOP", "300"}, {"WINDOWSTATE", "0"}},
         false,
         {600, 300, 6000, 4500},
         {{"WIDTH", "6000"}, {"LEFT", "600"}, {"WINDOWSTATE", "0"}}},
        {"a LEFT of 0 centres it, a WIDTH below 4000 keeps the designed width",
         {{"WIDTH", "3000"}, {"HEIGHT", "4500"}, {"LEFT", "0"}, {"TOP", "300"}, {"WINDOWSTATE", "0"}},
         false,
         {-1, 300, 7935, 4500},
         {{"WIDTH", "7935"}, {"WINDOWSTATE", "0"}}},
        {"maximised, and closed maximised the placement stays",
         {{"WIDTH", "6000"}, {"HEIGHT", "4500"}, {"LEFT", "600"}, {"TOP", "300"}, {"WINDOWSTATE", "2"}},
         true,
         {},
         {{"WIDTH", "6000"}, {"LEFT", "600"}, {"TOP", "300"}, {"WINDOWSTATE", "2"}}},
    };
    for (const Case& c : cases) {
        qffixture::WriteIniSection(QStringLiteral("FULLTEXTPAGELIST"), c.saved);
        ListPages([&](frmFullTextPageList* w) {
            EXPECT_EQ(w->isMaximized(), c.maximized) << c.what;
            if (!c.maximized) {
                // Centring works in twips, 1440 to the inch: a screen 1920 pixels wide at 96 dpi
                // is 28800 twips, so a window of 7935 starts at (28800 - 7935) / 2 = 10432.5.
                const double screenTwips = screen.width() * 1440.0 / form->logicalDpiX();
                const int left = PxX(c.expected.left() < 0 ? (screenTwips - c.expected.width()) / 2 : c.expected.left());
                EXPECT_EQ(w->frameGeometry(),
                          QRect(screen.x() + left, screen.y() + PxY(c.expected.top()), PxX(c.expected.width()),
                                PxY(c.expected.height())))
                    << c.what;
                // The buttons keep to the bottom right of the window's size.
                EXPECT_EQ(w->btnClose->pos(), QPoint(PxX(c.expected.width() - 1455), PxY(c.expected.height() - 855))) << c.what;
            }
            w->btnClose->click();
        });
        // Read only after ListPages returns, because the placement is written as the window
        // closes. The centred case leaves LEFT out, as its value depends on the screen.
        for (const auto& [key, value] : c.after) EXPECT_EQ(Ini(qPrintable(key)), value) << c.what << " " << qPrintable(key);
    }
}

} // namespace
