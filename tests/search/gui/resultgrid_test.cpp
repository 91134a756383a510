// The result grid under the mouse and the keys: header sorts with their markers, a field column
// dragged to another place (which Save List and Show Index Fields then follow), the Display
// command by double click and keys, and the hit list's popup menu.
#include "search/gui/frmFullTextPageList.h"
#include "search/gui/frmIDXInfo.h"
#include "search/gui/search_window.h"
#include "support/window_checks.h"
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

using namespace qf;
using namespace searchtest;

// Every test starts on the results of one search: row 1 is document 2 (Café), row 2 document 3
// (JONES), row 3 document 1 (smith). The row numbers used below rest on that order until a header
// click changes it.
class ResultGrid : public SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        ProjectDefinition p{2, QStringLiteral("CLAIMS"), true, {}};
        p.fields[1] = FieldDefinition{ftText, QStringLiteral("NAME")};
        p.fields[2] = FieldDefinition{ftNumber, QStringLiteral("AMOUNT")};
        p.fields[3] = FieldDefinition{ftDate, QStringLiteral("RECEIVED"), QStringLiteral("mm/dd/yyyy")};
        // The values give a different order when compared as text: amounts would run 10, 100, 9,
        // and the dates would begin with 01/15/1999 instead of 12/31/1998. A sort that compared
        // the cells' text would therefore fail the header test.
        std::vector<qffixture::DocumentRow> docs = {
            Doc(1, {{1, Text("smith")}, {2, Number(100)}, {3, Day(1999, 3, 2)}}),
            Doc(2, {{1, Text("Caf\xc3\xa9")}, {2, Number(9)}, {3, Day(1998, 12, 31)}}),
            Doc(3, {{1, Text("JONES")}, {2, Number(10)}, {3, Day(1999, 1, 15)}}),
        };
        // Index 1 is document 2. It alone has another data group, so documents 1 and 3 tie when
        // that column is sorted.
        docs[1].dataGroup = QStringLiteral("XY");
        Open(p, docs);
        PressSearch(); // every document, sorted by NAME
        ASSERT_EQ(Column(1), QStringList({QString::fromUtf8("Caf\xc3\xa9"), "JONES", "smith"}));
        // Recording starts after the opening search, so the tests count Display commands from
        // zero.
        Record({C::btnDisplay});
    }

    bool HitListShown() const { return Ctl<QMenu>("mnuPUHitlist")->isVisible(); }
    // The action's own visible flag, which says nothing of whether the menu is on the screen; the
    // tests check HitListShown() first.
    QAction* FullTextItem() const { return Ctl<QAction>("mnuPUHitlistFullText"); }
};

TEST_F(ResultGrid, AHeaderClickSortsItsColumnAndMarksIt)
{
    // The RECEIVED cells identify the row order whichever column is sorted, since no two documents
    // share a date.
    struct Click {
        int col;
        QStringList received;
        QStringList headers;
    };
    // The clicks build on one another, so their order matters: column 3 goes up, down and up
    // again, while a newly clicked column starts ascending. In the last one documents 3 and 1 tie
    // on IMAGE-AB120001 and keep the order the AMOUNT sort gave them, 10 before 100.
    const Click clicks[] = {
        {3, {"12/31/1998", "01/15/1999", "03/02/1999"}, {" ", "NAME", "AMOUNT", "RECEIVED <A>", "Data Group"}},
        {3, {"03/02/1999", "01/15/1999", "12/31/1998"}, {" ", "NAME", "AMOUNT", "RECEIVED <D>", "Data Group"}},
        {3, {"12/31/1998", "01/15/1999", "03/02/1999"}, {" ", "NAME", "AMOUNT", "RECEIVED <A>", "Data Group"}},
        // Numbers as numbers (9, 10, 100), and the other column's marker goes.
        {2, {"12/31/1998", "01/15/1999", "03/02/1999"}, {" ", "NAME", "AMOUNT <A>", "RECEIVED", "Data Group"}},
        {4, {"01/15/1999", "03/02/1999", "12/31/1998"}, {" ", "NAME", "AMOUNT", "RECEIVED", "Data Group <A>"}},
    };
    for (const Click& c : clicks) {
        ClickHeader(c.col);
        EXPECT_EQ(Column(3), c.received) << c.col;
        EXPECT_EQ(Headers(), c.headers) << c.col;
    }
    ClickHeader(1);
    EXPECT_EQ(Column(1), QStringList({QString::fromUtf8("Caf\xc3\xa9"), "JONES", "smith"})) << "text ignoring case";
    EXPECT_TRUE(Grid()->Redraw()) << "drawing resumed";
    EXPECT_FALSE(IsHourglass());

    // A new Search takes every marker away.
    form->ShowPnlSearch();
    PressSearch();
    EXPECT_EQ(Headers(), QStringList({" ", "NAME", "AMOUNT", "RECEIVED", "Data Group"}));
}

TEST_F(ResultGrid, ADraggedFieldColumnMovesWithItsMapAndTheListsFollowIt)
{
    // Right press on a header, release over another column.
    const auto drag = [&](int from, int to) {
        // HeaderPoint is worked out from the present layout, so `from` and `to` are column
        // positions, not field numbers, once a column has moved.
        QTest::mouseMove(HeaderArea(), HeaderPoint(from));
        QTest::mousePress(HeaderArea(), Qt::RightButton, {}, HeaderPoint(from));
        QTest::mouseMove(HeaderArea(), HeaderPoint(to));
        QTest::mouseRelease(HeaderArea(), Qt::RightButton, {}, HeaderPoint(to));
    };
    // NAME goes from place 1 to place 3 and the two columns between move one to the left. Entry n
    // of the map is the field shown in column n, so 0, 1, 2, 3 becomes 0, 2, 3, 1.
    drag(1, 3);
    EXPECT_EQ(Headers(), QStringList({" ", "AMOUNT", "RECEIVED", "NAME", "Data Group"}));
    EXPECT_EQ(SearchState.gGridIndx, (std::vector<qint16>{0, 2, 3, 1}));
    EXPECT_EQ(Column(3), QStringList({QString::fromUtf8("Caf\xc3\xa9"), "JONES", "smith"})) << "the cells went with it";

    // Onto the Data Group column, back onto itself, from the Data Group column: nothing moves.
    for (const std::pair<int, int>& d : {std::pair{1, 4}, std::pair{2, 2}, std::pair{4, 1}}) {
        drag(d.first, d.second);
        EXPECT_EQ(SearchState.gGridIndx, (std::vector<qint16>{0, 2, 3, 1})) << d.first << " onto " << d.second;
        EXPECT_FALSE(Grid()->Dragging());
    }

    // Save List writes the columns as they are shown; a new file is made without a question.
    SelectAllRows();
    const QString path = home.file(QStringLiteral("LIST.TXT"));
    // Two answers are needed, in this order: the path for the file dialog, then OK for the
    // completion message.
    prompts.answerSaveFile(path).answer(ui::vbOK);
    Ctl<QPushButton>("btnSaveList")->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"List saving is complete."});
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compared as bytes: the é typed in as two UTF-8 bytes is written as the single byte E9, and
    // lines end in CR LF. The hidden document id is not among the columns.
    EXPECT_EQ(saved.readAll(),
              QByteArray("9|12/31/1998|Caf\xe9|IMAGE-XY\r\n"
                         "10|01/15/1999|JONES|IMAGE-AB120001\r\n"
                         "100|03/02/1999|smith|IMAGE-AB120001\r\n"));
    prompts.reset();

    // Show Index Fields lists the fields in field order, each with its own value.
    Grid()->SetRow(3);
    QString shown;
    // Set up before the command runs, because the modal window has to be read and closed while
    // RunCommand is still waiting on it.
    qftest::WhenModal<frmIDXInfo>([&](frmIDXInfo* window) {
        shown = window->txtInfo->toPlainText();
        window->btnClose->click();
    });
    form->RunCommand(C::mnuPUHitlistIndexes);
    // NAME comes first although the drag left it in column 3, so the window does not follow the
    // column map as Save List does.
    EXPECT_EQ(shown,
              QStringLiteral("Document ID: 1\n\nNAME:\nsmith\n\nAMOUNT:\n100\n\nRECEIVED:\n03/02/1999\n\n"
                             "Data Group:\nIMAGE-AB120001\n\n"));
    EXPECT_FALSE(IsHourglass());
}

TEST_F(ResultGrid, DoubleClicksAndKeysRunTheirCommandsOnTheCurrentRow)
{
    Grid()->setFocus();
    // A double click ends with the button down; its release follows.
    QTest::mouseDClick(CellArea(), Qt::LeftButton, {}, CellPoint(2, 1));
    QTest::mouseRelease(CellArea(), Qt::LeftButton, {}, CellPoint(2, 1));
    EXPECT_EQ(Count(C::btnDisplay), 1) << "a double click on a data row displays it";
    QTest::mouseMove(HeaderArea(), HeaderPoint(1));
    QTest::mouseDClick(HeaderArea(), Qt::LeftButton, {}, HeaderPoint(1));
    QTest::mouseRelease(HeaderArea(), Qt::LeftButton, {}, HeaderPoint(1));
    EXPECT_EQ(Count(C::btnDisplay), 1) << "nor on the header row";

    // Each of the two keys displays the row once, which takes the count from 1 to 3.
    for (char key : {'+', ' '}) QTest::keyClick(Grid(), key);
    EXPECT_EQ(Count(C::btnDisplay), 3);
    for (char key : {'i', 'f', 'x'}) QTest::keyClick(Grid(), key);
    // `ran` is checked as a whole, so a small letter that ran Display would show here as a fourth
    // entry.
    EXPECT_EQ(ran.size(), 3u) << "small letters do nothing";

    // One counter serves both windows, so 2 is reached only if the index list and the page list
    // each opened.
    int listed = 0;
    qftest::WhenModal<frmIDXInfo>([&](frmIDXInfo* window) {
        ++listed;
        window->btnClose->click();
    });
    // The same key as the small i above; only the capital letter, typed with Shift, opens the
    // window.
    QTest::keyClick(Grid(), 'I', Qt::ShiftModifier);
    qftest::WhenModal<frmFullTextPageList>([&](frmFullTextPageList* window) {
        ++listed;
        window->btnClose->click();
    });
    QTest::keyClick(Grid(), 'F', Qt::ShiftModifier);
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(Count(C::btnDisplay), 3) << "a page list closed without a choice displays nothing";
}

TEST_F(ResultGrid, TheHitListMenuOffersFullTextPagesOnlyForWords)
{
    // Rows count from 1 here as in the grid, where row 0 is the header; CellPoint takes one off
    // for the model's row.
    const auto rightPress = [&](int row) {
        QTest::mouseMove(CellArea(), CellPoint(row, 1));
        QTest::mousePress(CellArea(), Qt::RightButton, {}, CellPoint(row, 1));
        QTest::mouseRelease(CellArea(), Qt::RightButton, {}, CellPoint(row, 1));
    };
    rightPress(2);
    ASSERT_TRUE(HitListShown());
    EXPECT_FALSE(FullTextItem()->isVisible()) << "the full-text box is blank";
    EXPECT_EQ(Grid()->Row(), 1) << "the right button leaves the current row";
    // Hidden again so that the next HitListShown() answers for the next press and not for this
    // menu.
    Ctl<QMenu>("mnuPUHitlist")->hide();

    // No search is run after the text is set: the menu goes by what the box holds when it opens,
    // and spaces around a word do not make it blank.
    Criteria().FullTextBox()->setText(QStringLiteral("  WORDS "));
    rightPress(2);
    ASSERT_TRUE(HitListShown());
    EXPECT_TRUE(FullTextItem()->isVisible());
    Ctl<QMenu>("mnuPUHitlist")->hide();

    // Row 0 is the header, so no document is current. The press still lands on a real data cell,
    // which shows that the menu depends on the current row and not on the cell under the mouse.
    Grid()->SetRow(0);
    rightPress(2);
    EXPECT_FALSE(HitListShown()) << "no current row, no menu";
    // A right press on the Data Group header starts no drag.
    QTest::mouseMove(HeaderArea(), HeaderPoint(4));
    // Dragging() is read before the release, since a release ends a drag and would hide one that
    // had wrongly begun.
    QTest::mousePress(HeaderArea(), Qt::RightButton, {}, HeaderPoint(4));
    EXPECT_FALSE(Grid()->Dragging());
    QTest::mouseRelease(HeaderArea(), Qt::RightButton, {}, HeaderPoint(4));
}

} // namespace
