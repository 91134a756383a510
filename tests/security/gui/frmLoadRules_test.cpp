// The load rules window: rows for the project's fields, a test that writes the cleaned values
// back, the focus on a refused box, the tested mark, the stored lists, and the smallest size.
#include "security/gui/frmLoadRules.h"
#include "security_window.h"
#include "support/window_checks.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

using namespace qf;
using qf::ui::vbOK;

// Opens the load rules window on two small projects, fills its boxes, and checks the test, the
// focus, the scroll position and the stored lists. Rows are indexed from 0 while field numbers
// start at 1, so txtIDFrom[1] belongs to field 2. A rule set is a From list, a To list and a type,
// with 25 TABs in a saved list whatever number of fields the project has. EditLoadRules runs the
// window modally and gives back a set on Save and nothing on Close.
QString Tabs(int n) { return QString(n, QLatin1Char('\t')); }

class LoadRulesWindow : public qftest::SecurityWindowTest {
protected:
    void SetUp() override
    {
        SecurityWindowTest::SetUp();
        // Project 5 pairs a plain row with a range row; project 6 has its range in the fourth row,
        // far enough down to show whether the scroll bar follows the focus.
        qffixture::AddProjectRow(5, "CLAIMS", {{1, ftText}, {2, ftNumber}});
        qffixture::AddProjectRow(6, "DATED", {{1, ftText}, {2, ftText}, {3, ftText}, {4, ftDate}});
    }
};

TEST_F(LoadRulesWindow, ATextAndANumberFieldGiveAWideRowAndARangeRow)
{
    frmLoadRules window;
    EXPECT_EQ(window.windowTitle(), "Document Security Load Rules");
    ASSERT_TRUE(window.SetupLoadRulesForm(5));
    ShowActive(window);
    EXPECT_EQ(window.lblIDName[0]->text(), "F1");
    EXPECT_FALSE(window.IsRangeRow(0));
    EXPECT_TRUE(window.txtIDTo[0]->isHidden());
    EXPECT_TRUE(window.IsRangeRow(1));
    EXPECT_TRUE(window.txtIDTo[1]->isVisible());
    EXPECT_GT(window.txtIDFrom[0]->width(), window.txtIDFrom[1]->width()) << "a row without a range takes both boxes' width";
    // Rows beyond the project's fields have no boxes, so code that walks this array must check for
    // null.
    EXPECT_EQ(window.txtIDFrom[2], nullptr);
    // The scroll bar counts row indexes, so two rows give a maximum of 1.
    EXPECT_EQ(window.vScroll->maximum(), 1);
    EXPECT_EQ(window.cmbSearchType->currentText(), "AND");

    window.txtIDTo[1]->setText(" 42 ");
    // The button's tag carries the tested mark: empty before a successful test, "1" after it.
    EXPECT_TRUE(Tag(window.btnTest).isEmpty());
    prompts.answer(vbOK);
    window.btnTest->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"The criteria tested successfully."});
    EXPECT_EQ(window.txtIDFrom[1]->text(), "42") << "a To value alone moves into From";
    EXPECT_EQ(window.txtIDTo[1]->text(), "");
    EXPECT_EQ(Tag(window.btnTest), "1");
    const LoadRuleTexts lists = window.BuildLists();
    // Field 1 is empty and ends in a TAB, field 2 holds 42, and 24 more TABs end fields 2 to 25.
    // The To list is blank because its value has moved.
    EXPECT_EQ(lists.from, "\t42" + Tabs(24));
    EXPECT_EQ(lists.to, Tabs(25));
}

TEST_F(LoadRulesWindow, ARefusedDateInRow3sToBoxTakesTheFocus)
{
    frmLoadRules window;
    ASSERT_TRUE(window.SetupLoadRulesForm(6));
    ShowActive(window);
    // The From date is valid, so the refusal can come from the To box alone.
    window.txtIDFrom[3]->setText("01/02/2003");
    window.txtIDTo[3]->setText("99/99/2003");
    // Focus starts in the first row, so finding it in row 3 later proves that the failed test
    // moved it.
    window.txtIDFrom[0]->setFocus();
    prompts.answer(vbOK);
    window.btnTest->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Invalid Date Value."});
    EXPECT_EQ(QApplication::focusWidget(), window.txtIDTo[3]);
    EXPECT_EQ(window.txtIDTo[3]->selectedText(), window.txtIDTo[3]->text());
    EXPECT_EQ(window.vScroll->value(), 3);

    prompts.answer(vbOK);
    // A failed test leaves no tested mark, so Save is still refused.
    window.btnSave->click();
    EXPECT_EQ(prompts.messageTexts().last(), "Please test the criteria prior to saving.");
    EXPECT_FALSE(window.isHidden());
}

TEST_F(LoadRulesWindow, ClickingIntoAnotherRowsToBoxKeepsTheFocusThere)
{
    frmLoadRules window;
    ASSERT_TRUE(window.SetupLoadRulesForm(6));
    ShowActive(window);
    window.vScroll->setValue(1);
    EXPECT_EQ(QApplication::focusWidget(), window.txtIDFrom[1]) << "the scroll bar's row takes the focus";
    // Focusing a box scrolls to its row, and a scroll normally focuses that row's From box. Here
    // that second step must not take the focus away from the To box.
    window.txtIDTo[3]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(window.vScroll->value(), 3);
    EXPECT_EQ(QApplication::focusWidget(), window.txtIDTo[3]);
}

TEST_F(LoadRulesWindow, StoredRulesSaveUntestedUntilABoxChanges)
{
    // These lists end after two fields and name an unknown type, so the window must accept short
    // lists and fall back to AND.
    const LoadRuleSet stored{"AB\t7\t", "\t9\t", "XOR"};
    qftest::WhenModal<frmLoadRules>([&](frmLoadRules* w) {
        EXPECT_EQ(w->txtIDFrom[0]->text(), "AB");
        EXPECT_EQ(w->txtIDFrom[1]->text(), "7");
        EXPECT_EQ(w->txtIDTo[1]->text(), "9");
        EXPECT_EQ(w->cmbSearchType->currentText(), "AND") << "anything but OR opens as AND";
        // Changing the type does not call for a new test; Save goes through without a message. The
        // test below shows that changing a box does.
        w->cmbSearchType->setCurrentText("OR");
        w->btnSave->click();
    });
    const std::optional<LoadRuleSet> saved = EditLoadRules(nullptr, 5, stored);
    ASSERT_TRUE(saved);
    // One TAB after AB and 24 after 7 bring the short stored list up to 25.
    EXPECT_EQ(saved->from, "AB\t7" + Tabs(24));
    EXPECT_EQ(saved->to, "\t9" + Tabs(24));
    EXPECT_EQ(saved->type, "OR");

    qftest::WhenModal<frmLoadRules>([&](frmLoadRules* w) {
        w->txtIDFrom[0]->setText("ABC");
        prompts.answer(vbOK);
        w->btnSave->click();
        EXPECT_FALSE(w->isHidden());
        w->btnClose->click();
    });
    EXPECT_FALSE(EditLoadRules(nullptr, 5, stored)) << "Close keeps the level's rules";
}

TEST_F(LoadRulesWindow, OpensAt8500By7000AndSnapsBackTo5000)
{
    frmLoadRules window;
    ASSERT_TRUE(window.SetupLoadRulesForm(5));
    ShowActive(window);
    EXPECT_EQ(window.size(), QSize(qftest::PxX(&window, 8500), qftest::PxY(&window, 7000)));
    // Sizes are in twips, 1440 to the inch. Width and height are pushed below the minimum in turn,
    // so each limit is checked alone; the minimum applies to the window with its frame.
    window.resize(qftest::PxX(&window, 3000), window.height());
    EXPECT_EQ(window.frameGeometry().width(), qftest::PxX(&window, 5000));
    window.resize(window.width(), qftest::PxY(&window, 3000));
    EXPECT_EQ(window.frameGeometry().height(), qftest::PxY(&window, 5000));
    EXPECT_EQ(window.btnClose->x(), qftest::PxX(&window, std::floor(PixelsToTwipsX(&window, window.width())) - 1335));
}

} // namespace
