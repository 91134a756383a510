// The main window's panel buttons: every one at its designed size, its caption set smaller only
// where it would not fit, and never below the smallest readable size.
#include "core/gui/panelcontrols.h"
#include "support/window_checks.h"
#include <QFontMetrics>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(PanelButton, KeepsItsSizeAndFitsItsCaption)
{
    QWidget panel;
    const QFont standard = panel.font();
    struct Case {
        const char* caption;
        bool shrinks;
    };
    const Case cases[] = {
        {"&Search", false},
        {"A caption far too long for any button of this size", true},
    };
    for (const Case& c : cases) {
        QPushButton* button = qf::MakePanelButton(&panel, QStringLiteral("btnTry"), QLatin1String(c.caption));
        EXPECT_EQ(button->objectName(), QStringLiteral("btnTry"));
        EXPECT_EQ(button->text(), QLatin1String(c.caption)) << "the caption itself is kept";
        EXPECT_EQ(button->size(), QSize(qftest::PxX(&panel, 1215), qftest::PxY(&panel, 375))) << c.caption;
        const QFont f = button->font();
        EXPECT_EQ(f.pointSizeF() < standard.pointSizeF(), c.shrinks) << c.caption;
        EXPECT_GE(f.pointSizeF(), 6.5) << c.caption;
        QString shown = QLatin1String(c.caption);
        shown.remove(QLatin1Char('&'));
        if (!c.shrinks) {
            EXPECT_LE(QFontMetrics(f).horizontalAdvance(shown), button->width() - 8) << c.caption;
        }
        delete button;
    }
}

} // namespace
