// The main window's layout pass over the criteria rows of an opened project: each row's boxes and
// "to" label placed for the new width (a range row's two boxes share it, a single row's From box
// takes it all), and the rows scrolled so that the scroll bar's row stays in view.
#include "search/gui/search_window.h"
#include "support/wait_until.h"
#include <cmath>

namespace {

using namespace qf;
using namespace searchtest;

class CriteriaLayout : public SearchWindowTest {
protected:
    // The client area in twips, as the layout pass reads it.
    double ClientTwipsX() const { return qRound(form->centralWidget()->width() * 1440.0 / form->logicalDpiX()); }

    // The window resized and laid out again at the new client size.
    void ResizeTo(double widthTwips, double heightTwips)
    {
        const QSize before = form->centralWidget()->size();
        form->resize(PxX(widthTwips), PxY(heightTwips));
        ASSERT_TRUE(qftest::WaitUntil([&] { return form->centralWidget()->size() != before; }));
        QCoreApplication::processEvents();
    }
};

TEST_F(CriteriaLayout, EachRowIsPlacedForTheNewWidthByItsKind)
{
    ProjectDefinition project{4, QStringLiteral("CLAIMS"), true, {}};
    project.fields[1] = FieldDefinition{ftText, QStringLiteral("NAME")};
    project.fields[2] = FieldDefinition{ftDate, QStringLiteral("RECEIVED"), QStringLiteral("mm/dd/yyyy")};
    project.fields[4] = FieldDefinition{ftNumber, QStringLiteral("AMOUNT")};
    project.fields[5] = FieldDefinition{ftMemo, QStringLiteral("NOTES")};
    Open(project);
    const double built = ClientTwipsX();

    ResizeTo(8000, 7000);
    const double W = ClientTwipsX();
    ASSERT_GE(std::abs(W - built), 2000) << "the width differs from the one the rows were built for";
    const double e = (W - 5055) / 2; // a range row's extra share per box
    QWidget* rows = Criteria().fraIDMove[1];
    EXPECT_EQ(rows->width(), PxX(W - 1320));
    struct Row {
        int r;
        bool range;
    };
    // Rows 0 to 4 by slot (slot 3 empty), the full-text row 5 after the last field.
    const Row expected[] = {{0, false}, {1, true}, {3, true}, {4, false}, {5, false}};
    for (const Row& x : expected) {
        const auto k = static_cast<size_t>(x.r);
        const int top = PxY(x.r * 330 + 15);
        EXPECT_EQ(From(x.r)->geometry(), QRect(PxX(1740), top, PxX(x.range ? 780 + e : W - 3120), PxY(315))) << x.r;
        EXPECT_EQ(To(x.r)->isVisibleTo(rows), x.range) << x.r;
        EXPECT_EQ(Criteria().lblTo[k]->isVisibleTo(rows), x.range) << x.r;
        if (x.range) {
            EXPECT_EQ(To(x.r)->geometry(), QRect(PxX(2880 + e), top, PxX(780 + e), PxY(315))) << x.r;
            EXPECT_EQ(Criteria().lblTo[k]->x(), PxX(2520 + e)) << x.r << ": the \"to\" label between the boxes";
            EXPECT_LT(From(x.r)->geometry().right(), Criteria().lblTo[k]->x()) << x.r;
            EXPECT_LT(Criteria().lblTo[k]->geometry().right(), To(x.r)->x()) << x.r;
        }
    }
}

TEST_F(CriteriaLayout, TheScrollBarsRowStaysInViewWhenTheWindowShrinks)
{
    ProjectDefinition project{1, QStringLiteral("TEN"), false, {}};
    for (int f = 1; f <= 10; ++f) project.fields[f] = FieldDefinition{ftText};
    Open(project);
    ResizeTo(9000, 8500);
    QWidget* clip = Criteria().fraIDMove[0];
    QWidget* rows = Criteria().fraIDMove[1];
    const int band = PxY(7 * 330 + 15 + 345); // row 7's band ends this far below the rows' top
    ASSERT_GE(clip->height(), band) << "row 7 is in view without scrolling";
    From(7)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Ctl<QScrollBar>("vScroll")->value(), 7);
    ASSERT_EQ(rows->y(), 0) << "nothing had to move";

    ResizeTo(9000, 5000);
    ASSERT_LT(clip->height(), band) << "the clip is now shorter than row 7's band reaches";
    EXPECT_EQ(rows->y(), clip->height() - band) << "row 7's band ends at the clip's bottom edge";
    EXPECT_EQ(Ctl<QScrollBar>("vScroll")->value(), 7);
    EXPECT_TRUE(From(7)->hasFocus());
}

} // namespace
