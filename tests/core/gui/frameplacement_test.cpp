// A window placed by its outer frame gets that frame however it is shown: the frame's margins
// come with the window system's frame, after the placement was set.
#include "core/gui/frameplacement.h"
#include "support/wait_until.h"
#include <QScreen>
#include <QWidget>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using qf::SetFrameGeometry;
using qftest::WaitUntil;

// Checks that a window ends up with the outer frame passed to SetFrameGeometry, whatever the order
// of placing and showing. Each case's function places and shows a new window; the common part then
// waits until it is exposed and its frame has settled, and compares the frame side by side. The
// waits matter because the window system applies sizes and states some time after the call.
TEST(FramePlacement, TheWindowGetsTheFrameGivenHoweverItIsShown)
{
    struct Case {
        const char* what;
        std::function<void(QWidget&, const QRect&)> place;
    };
    // The two rectangles differ in all four numbers, so a window left at the first placement
    // cannot pass.
    const QRect first(60, 40, 500, 300), frame(90, 70, 420, 260);
    const Case cases[] = {
        {"placed, then shown",
         [](QWidget& w, const QRect& f) {
             SetFrameGeometry(&w, f);
             w.show();
         }},
        {"placed twice: the second placement holds",
         [&first](QWidget& w, const QRect& f) {
             SetFrameGeometry(&w, first);
             SetFrameGeometry(&w, f);
             w.show();
         }},
        {"shown maximised, then restored",
         [](QWidget& w, const QRect& f) {
             SetFrameGeometry(&w, f);
             w.showMaximized();
             // Without this wait the restore could be asked for before the window was ever
             // maximised.
             WaitUntil([&] { return w.isMaximized(); });
             w.showNormal();
         }},
        {"placed again while shown",
         [&first](QWidget& w, const QRect& f) {
             SetFrameGeometry(&w, first);
             w.show();
             // Lets the first placement take effect, so that the second one moves a window that
             // already has its frame.
             WaitUntil([&] { return w.frameGeometry() == first; });
             SetFrameGeometry(&w, f);
         }},
    };
    for (const Case& c : cases) {
        QWidget window;
        c.place(window, frame);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << c.what;
        // The result is not used: if the time runs out, the checks below name the value that is
        // off.
        WaitUntil([&] { return !window.isMaximized() && window.frameGeometry() == frame; });
        EXPECT_FALSE(window.isMaximized()) << c.what;
        EXPECT_EQ(window.frameGeometry().topLeft().x(), frame.x()) << c.what;
        EXPECT_EQ(window.frameGeometry().topLeft().y(), frame.y()) << c.what;
        EXPECT_EQ(window.frameGeometry().width(), frame.width()) << c.what;
        EXPECT_EQ(window.frameGeometry().height(), frame.height()) << c.what;
        // With no margins, frame and content would be the same rectangle and the test would show
        // nothing about them.
        EXPECT_NE(window.frameGeometry(), window.geometry()) << c.what << ": the window has a frame here";
    }
}

} // namespace
