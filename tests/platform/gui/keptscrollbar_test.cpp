// The kept scroll bar: whatever is changed on it, what it draws is what a plain scroll bar in the
// same state draws, and drawn again unchanged it shows the same picture.
#include "platform/ui/gui/keptscrollbar.h"
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using qf::ui::KeptScrollBar;

// QImage counts images of different formats as unequal, so every grab is brought to one format
// before it is compared.
QImage Picture(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

struct Change {
    const char* what;
    std::function<void(QScrollBar&)> apply;
};

TEST(KeptScrollBar, DrawsWhatAPlainBarInTheSameStateDraws)
{
    KeptScrollBar kept(Qt::Vertical);
    QScrollBar plain(Qt::Vertical);
    // Every step goes to both bars through the base class, so their states never drift apart and a
    // differing picture can only come from the drawing.
    const auto both = [&](const std::function<void(QScrollBar&)>& f) {
        f(kept);
        f(plain);
    };
    both([](QScrollBar& b) {
        b.resize(16, 300);
        b.setRange(0, 1000);
        b.setPageStep(100);
        b.setValue(0);
    });
    // Stops the test when the bars differ at the start, since later comparisons would then say
    // nothing about the change just made.
    ASSERT_EQ(Picture(kept), Picture(plain));
    // The changes add up, so their order matters: "enabled again" shows only because the bar was
    // disabled before it, and the layout direction comes after the bar is turned across. The value
    // stays 500 as the range grows to 4000, which keeps the slider off centre, so mirroring it is
    // visible.
    const Change changes[] = {
        {"value", [](QScrollBar& b) { b.setValue(500); }},
        {"range", [](QScrollBar& b) { b.setRange(0, 4000); }},
        {"page step", [](QScrollBar& b) { b.setPageStep(1500); }},
        {"size", [](QScrollBar& b) { b.resize(16, 180); }},
        {"disabled", [](QScrollBar& b) { b.setEnabled(false); }},
        {"enabled again", [](QScrollBar& b) { b.setEnabled(true); }},
        {"inverted", [](QScrollBar& b) { b.setInvertedAppearance(true); }},
        {"palette",
         [](QScrollBar& b) {
             QPalette p = b.palette();
             p.setColor(QPalette::Button, Qt::red);
             p.setColor(QPalette::Window, Qt::darkGreen);
             b.setPalette(p);
         }},
        {"across",
         [](QScrollBar& b) {
             b.setOrientation(Qt::Horizontal);
             b.resize(300, 16);
         }},
        {"right to left", [](QScrollBar& b) { b.setLayoutDirection(Qt::RightToLeft); }},
    };
    for (const Change& c : changes) {
        // Grabbing before the change also makes the bar draw its old state first, so a picture
        // kept too long would show up in the next grab.
        const QImage before = Picture(kept);
        both(c.apply);
        const QImage after = Picture(kept);
        EXPECT_NE(after, before) << c.what << ": the change shows";
        EXPECT_EQ(after, Picture(plain)) << c.what;
        EXPECT_EQ(Picture(kept), after) << c.what << ": drawn again unchanged";
    }
}

} // namespace
