// The search's parts of the main window as a keyboard or screen-reader user meets them: the
// criteria lists named by their labels, the grid by its frame, and the order Tab walks the results.
#include "platform/grid/gui/grid.h"
#include "search/gui/criteriapanel.h"
#include "search/gui/resultspanel.h"
#include "support/window_checks.h"
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

TEST(CriteriaPanel, TheListsAreNamedByTheirLabelsAndTheRowsScrollInsideTheirClip)
{
    QWidget panel;
    auto* frame = new QGroupBox(&panel);
    qf::CriteriaPanel criteria(&panel, frame);
    EXPECT_EQ(qftest::AccessibleLabel(criteria.cmbSearchType), "Search Type:");
    EXPECT_EQ(qftest::AccessibleLabel(criteria.cmbSortBy), "Sort By:");
    EXPECT_EQ(criteria.lblSearchType->buddy(), criteria.cmbSearchType) << "Alt+T reaches the list";
    EXPECT_EQ(criteria.lblSortBy->buddy(), criteria.cmbSortBy) << "Alt+B reaches the list";
    EXPECT_EQ(qftest::AccessibleLabel(criteria.vScroll), "Criteria rows");

    // The rows' frame moves inside the clipping frame, which the scroll bar stands in.
    ASSERT_EQ(criteria.fraIDMove.size(), 2u);
    EXPECT_EQ(criteria.fraIDMove[1]->parentWidget(), criteria.fraIDMove[0]);
    EXPECT_EQ(criteria.vScroll->parentWidget(), criteria.fraIDMove[0]);
    EXPECT_TRUE(criteria.txtIDFrom.empty() && criteria.txtIDTo.empty()) << "no rows before a project is opened";
    EXPECT_EQ(criteria.btnSearch->parentWidget(), &panel) << "the buttons stand on the panel, outside the frame";
}

TEST(ResultsPanel, TheGridIsNamedByItsFrameAndTabWalksItsButtonsInOrder)
{
    QWidget panel;
    auto* frame = new QGroupBox(QStringLiteral("Search Results"), &panel);
    qf::ResultsPanel results(&panel, frame);
    EXPECT_EQ(qftest::AccessibleLabel(results.grdSearch), "Search Results");
    EXPECT_EQ(results.lblHitCount->textFormat(), Qt::PlainText);
    EXPECT_EQ(qftest::TabChain(results.grdSearch),
              QStringList({"grdSearch", "btnDisplay", "btnMoreDocs", "btnPrintList", "btnDeleteDocs", "btnSaveList",
                           "btnAttachDoc", "btnBatchPrint", "btnMigrate", "btnDocSec"}));
}

} // namespace
