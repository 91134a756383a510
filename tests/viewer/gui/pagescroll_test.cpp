// A captured page fitted to the view's width in the main window: W, then the arrow keys and the
// wheel bring its lower part into view, down to its bottom, while Page Down still turns the page.
#include "viewer/gui/annotated_window.h"
#include <QWheelEvent>

namespace {

using namespace annotest;
using PageScroll = AnnotatedWindowTest;

} // namespace

TEST_F(PageScroll, AFittedToWidthPageIsScrolledToItsBottom)
{
    ShowFirstPage(false);
    qf::imaging::ImageView* view = Image();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_W);
    ASSERT_EQ(view->CurrentFitMode(), qf::imaging::FitWidth);
    ASSERT_LT(view->ViewBottom() - view->ViewTop(), view->ImageHeight()) << "the page is taller than the view";
    for (int i = 0; i < 200 && view->ViewBottom() < view->ImageHeight(); ++i) QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->ViewBottom(), view->ImageHeight());

    // The wheel over the page (whatever lies on it there) moves it too.
    const int bottomTop = view->ViewTop();
    QWidget* under = view->childAt(50, 50);
    QWidget* target = under ? under : view;
    const QPointF at = target->mapFrom(view, QPointF(50, 50));
    QWheelEvent up(at, target->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &up);
    EXPECT_LT(view->ViewTop(), bottomTop);

    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(Ctl<QLabel>("lblPage")->text(), QStringLiteral("Page 2 of 2"));
}
