// CenterForm puts a window's frame in the middle of its screen, off the screen's edges when the
// window is the larger of the two.
#include "core/gui/centerform.h"
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(CenterForm, CentresTheFrameOnItsScreen)
{
    QWidget form;
    const QRect screen = form.screen()->geometry();
    struct Case {
        int width, height;
    };
    const Case cases[] = {{200, 100}, {screen.width() + 100, screen.height() + 60}};
    for (const Case& c : cases) {
        form.resize(c.width, c.height);
        qf::CenterForm(&form);
        const QRect frame = form.frameGeometry();
        EXPECT_EQ(frame.size(), QSize(c.width, c.height)) << "not resized";
        EXPECT_EQ(frame.left(), screen.left() + (screen.width() - c.width) / 2) << c.width;
        EXPECT_EQ(frame.top(), screen.top() + (screen.height() - c.height) / 2) << c.width;
    }
    EXPECT_LT(form.frameGeometry().left(), screen.left()) << "a larger window starts left of the screen";
}

} // namespace
