// The splash and About windows: product name and version texts from the build, their sizes, the
// splash's status line, and the About window's OK in its three forms.
#include "app/gui/frmAbout.h"
#include "app/gui/frmSplash.h"
#include "core/gui/formsupport.h"
#include "core/version.h"
#include "support/window_checks.h"
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using namespace qf;

// Checks both windows by constructing them directly and reading their child widgets. Only the
// closing test runs the About window modally, through ShowAbout, so its clicks and keys come from
// a callback handed to WhenModal beforehand.
TEST(SplashWindow, ShowsNameAndVersionAndAnEmptyStatusUntilStartUpSetsOne)
{
    frmSplash splash;
    EXPECT_EQ(splash.lblApp->text(), "Quillfile");
    EXPECT_EQ(splash.lblVersion->text(), ProgramVersionText());
    EXPECT_EQ(splash.lblStatus->text(), "");
    // The expected size goes through PxX and PxY with the window itself, so the test compares
    // converted units, not fixed pixel counts.
    EXPECT_EQ(splash.size(), QSize(qftest::PxX(&splash, 5520), qftest::PxY(&splash, 2985)));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::SplashScreen)) << "no title bar, no task-bar entry";
    EXPECT_FALSE(splash.picture->pixmap().isNull());
    EXPECT_TRUE(splash.lblApp->font().bold() && splash.lblApp->font().italic());
    EXPECT_EQ(splash.lblApp->font().pointSizeF(), 24);

    // The label must take the text even though show() has not run yet, and must take a new one
    // again after show().
    splash.SetStatus("Locating System Database - Please Wait..."); // hidden, as in the automation start
    EXPECT_EQ(splash.lblStatus->text(), "Locating System Database - Please Wait...");
    splash.show();
    splash.SetStatus("Please Login");
    EXPECT_EQ(splash.lblStatus->text(), "Please Login");
}

TEST(AboutWindow, ShowsNameVersionAndRevision)
{
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), "About Quillfile");
    EXPECT_EQ(about.lblApp->text(), "Quillfile");
    EXPECT_EQ(about.lblVer->text(), ProgramVersionText());
    EXPECT_EQ(about.lblRev->text(), ProgramRevisionText());
    EXPECT_EQ(about.size(), QSize(qftest::PxX(&about, 5400), qftest::PxY(&about, 3840)));
    EXPECT_EQ(about.btnOK->geometry(),
              QRect(qftest::PxX(&about, 2100), qftest::PxY(&about, 3360), qftest::PxX(&about, 1215), qftest::PxY(&about, 375)));
    EXPECT_TRUE(about.btnOK->isDefault());
}

TEST(AboutWindow, OkEnterEscAndTheCloseBoxAllCloseIt)
{
    // Each entry is one way of closing, run against a fresh dialog. Return relies on OK being the
    // default button.
    const std::function<void(frmAbout*)> ways[] = {
        [](frmAbout* d) { QTest::mouseClick(d->btnOK, Qt::LeftButton); },
        [](frmAbout* d) { QTest::keyClick(d, Qt::Key_Return); },
        [](frmAbout* d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](frmAbout* d) { d->close(); },
    };
    for (const auto& close : ways) {
        bool seen = false;
        // Registered before ShowAbout, because that call returns only after the dialog has closed.
        // The flag proves that the dialog really appeared.
        qftest::WhenModal<frmAbout>([&](frmAbout* d) {
            seen = true;
            close(d);
        });
        ShowAbout(nullptr);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(IsHourglass()) << "the default pointer once it has gone";
    }
}

} // namespace
