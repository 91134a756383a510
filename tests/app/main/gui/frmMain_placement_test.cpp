// The main window's placement and toggles through section MAIN (normal, maximised, minimised),
// its layout on the screen, the minimum size, and the Toolbar and Status Bar items.
#include "app/main/gui/main_window_fixture.h"
#include "app/main/maintoolbar.h"
#include "core/ini.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/imaging/gui/imageview.h"
#include "support/wait_until.h"
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QToolBar>
#include <QtTest/QTest>

namespace {

using namespace qf;

// Checks where the main window appears, what it saves and how it lays itself out, by way of the
// ini section MAIN. Tests that need settings write them before Build, since the window takes them
// over while it is built; SaveForm then writes them back for ReadIni to compare. SetUp therefore
// builds nothing. Saved values are twips and describe the outer frame, so tests that depend on the
// real frame or on the laid-out sizes call Show after Build.
class Placement : public qftest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        LogIn(QStringLiteral("ADMIN"), 1, true);
    }
    QRect Screen() const { return form->screen()->geometry(); }
    // The window's frame in twips: left, top, width, height.
    std::array<int, 4> FrameTwips() const
    {
        const QRect f = form->frameGeometry();
        // A twip is 1/1440 inch: at 96 dpi a pixel is 15 twips, so 40 pixels give 600.
        const auto tw = [&](int px) { return qRound(px * 1440.0 / form->logicalDpiX()); };
        return {tw(f.x() - Screen().x()), tw(f.y() - Screen().y()), tw(f.width()), tw(f.height())};
    }
    void Show()
    {
        form->show();
        // A window has its final frame only once the window system has shown it, so the test waits
        // for that and then handles the pending layout events.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }
};

TEST_F(Placement, WithoutSectionMainTheDefaults)
{
    Build();
    const QSize screen = Screen().size();
    // Both sides are 1000 twips shorter than the screen, about 67 pixels at 96 dpi.
    EXPECT_EQ(form->frameGeometry().size(), QSize(screen.width() - PxX(1000), screen.height() - PxY(1000)));
    EXPECT_EQ(form->frameGeometry().center(), Screen().center());
    EXPECT_FALSE(form->isMaximized());
    // isHidden is asked because this window is never shown: isVisible would be false for every
    // control in it.
    EXPECT_FALSE(Ctl<QToolBar>("tbrMain")->isHidden());
    EXPECT_FALSE(Ctl<QFrame>("sbrMain")->isHidden());
    EXPECT_TRUE(Ctl<QAction>("mnuOptionsToolbar")->isChecked());
    EXPECT_TRUE(Ctl<QAction>("mnuOptionsStatusBar")->isChecked());
    EXPECT_TRUE(form->Tool(toolShowAnnote)->isChecked()) << "annotations shown";
    EXPECT_TRUE(Ctl<QAction>("mnuViewShowAnnote")->isChecked());
    EXPECT_EQ(Ctl<QLabel>("lblPage")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_FALSE(Ctl<QAction>("mnuViewOverlay")->isChecked());
    EXPECT_EQ(Ctl<QComboBox>("cmbSearchType")->count(), 2);
    EXPECT_EQ(Ctl<QComboBox>("cmbSearchType")->currentText(), QStringLiteral("AND"));
    EXPECT_TRUE(Ctl<QTimer>("Timer")->isActive());
    // An interval in milliseconds: one idle tick a minute.
    EXPECT_EQ(Ctl<QTimer>("Timer")->interval(), 60000);
    EXPECT_FALSE(Ctl<QPushButton>("btnCancelPrint")->isEnabled());
    EXPECT_LT(Ctl<QFrame>("pnlPrint")->x(), -1000) << "the print panel waits out of sight";
}

TEST_F(Placement, SavedPlacementAndTogglesAreRestored)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> keys;
        bool maximized;
    };
    const Case cases[] = {
        {"normal", {{"WIDTH", "9000"}, {"HEIGHT", "6000"}, {"LEFT", "600"}, {"TOP", "450"}, {"WINDOWSTATE", "0"}}, false},
        {"maximised", {{"WIDTH", "9000"}, {"HEIGHT", "6000"}, {"LEFT", "600"}, {"TOP", "450"}, {"WINDOWSTATE", "2"}}, true},
        {"state 1 stays normal",
         {{"WIDTH", "9000"}, {"HEIGHT", "6000"}, {"LEFT", "600"}, {"TOP", "450"}, {"WINDOWSTATE", "1"}},
         false},
    };
    for (const Case& c : cases) {
        // Every case writes all five placement keys, so nothing is left over from the case before.
        for (const auto& [key, value] : c.keys) WriteIni("MAIN", key, value);
        WriteIni("MAIN", "TOOLBAR", "0");
        WriteIni("MAIN", "SHOWOVERLAY", "1");
        Build();
        EXPECT_EQ(form->isMaximized(), c.maximized) << c.what;
        // A maximised window fills the screen, so the saved position and size can't be read from
        // its frame.
        if (!c.maximized) {
            EXPECT_EQ(form->frameGeometry().topLeft() - Screen().topLeft(), QPoint(PxX(600), PxY(450))) << c.what;
            EXPECT_EQ(form->frameGeometry().size(), QSize(PxX(9000), PxY(6000))) << c.what;
        }
        EXPECT_TRUE(Ctl<QToolBar>("tbrMain")->isHidden()) << c.what;
        EXPECT_FALSE(Ctl<QAction>("mnuOptionsToolbar")->isChecked()) << c.what;
        EXPECT_TRUE(Ctl<QAction>("mnuViewOverlay")->isChecked()) << c.what;
    }
}

TEST_F(Placement, TheShownWindowKeepsTheSavedOuterPlacement)
{
    // What closing stores is read back as the same outer frame, however wide the frame the
    // window gets once it is shown: starting and closing again changes nothing.
    const std::pair<const char*, const char*> keys[] = {{"WIDTH", "9000"}, {"HEIGHT", "6000"}, {"LEFT", "600"}, {"TOP", "450"}};
    for (const auto& [key, value] : keys) WriteIni("MAIN", key, value);
    WriteIni("MAIN", "WINDOWSTATE", "0");
    Build();
    Show();
    // At 96 dpi the values are whole pixels (40, 30, 600 and 400), so turning them back into twips
    // loses nothing; a value like 605 could come back as 600.
    EXPECT_EQ(FrameTwips(), (std::array<int, 4>{600, 450, 9000, 6000})) << "left, top, width, height";
    form->SaveForm();
    for (const auto& [key, value] : keys) EXPECT_EQ(ReadIni("MAIN", key, "?").toStdString(), value) << key;
}

TEST_F(Placement, ClosingSavesByWindowState)
{
    Build();
    // setGeometry sets the area inside the frame, while the saved size is that of the frame, so
    // the expected values come from FrameTwips and not from these numbers.
    form->setGeometry(Screen().x() + PxX(900), Screen().y() + PxY(600), PxX(8000), PxY(6000));
    form->SaveForm();
    const auto saved = [] {
        return QStringList{ReadIni("MAIN", "WINDOWSTATE", "?"), ReadIni("MAIN", "WIDTH", "?"), ReadIni("MAIN", "HEIGHT", "?"),
                           ReadIni("MAIN", "LEFT", "?"), ReadIni("MAIN", "TOP", "?")};
    };
    const std::array<int, 4> f = FrameTwips();
    // The list holds state, width, height, left, top, but FrameTwips gives left, top, width,
    // height, hence the indexes 2, 3, 0, 1.
    const QStringList normal = {"0", QString::number(f[2]), QString::number(f[3]), QString::number(f[0]), QString::number(f[1])};
    EXPECT_EQ(saved(), normal);
    EXPECT_NEAR(f[2], 8000, 15) << "within a pixel";

    // The values saved before must survive, or the next start would open with the placement of a
    // minimised window.
    form->showMinimized();
    form->SaveForm();
    EXPECT_EQ(saved(), normal) << "minimised: nothing of the placement";

    form->showMaximized();
    form->SaveForm();
    // Only the state becomes 2; the normal size and position stay for when the window is restored.
    QStringList maximised = normal;
    maximised[0] = "2";
    EXPECT_EQ(saved(), maximised) << "maximised: the state only";

    EXPECT_EQ(ReadIni("MAIN", "SHOWANNOTE", "?"), "1");
    EXPECT_EQ(ReadIni("MAIN", "TOOLBAR", "?"), "1");
    EXPECT_EQ(ReadIni("MAIN", "STATUSBAR", "?"), "1");
    EXPECT_EQ(ReadIni("MAIN", "SHOWOVERLAY", "?"), "0");
}

TEST_F(Placement, ForcedAnnotationsOverrideTheSavedToggle)
{
    WriteIni("MAIN", "SHOWANNOTE", "0");
    Build();
    EXPECT_FALSE(form->Tool(toolShowAnnote)->isChecked());
    EXPECT_EQ(Ctl<QLabel>("lblPage")->palette().color(QPalette::WindowText), QColor(Qt::black));

    // After a log-off the rights last computed still hold Force Annotation On.
    Record({MainCommand::ToggleShowAnnotes});
    CurrentRights.gRights = QStringLiteral("000000001");
    // Form_Load runs again on the same window with flag 9 set; the saved SHOWANNOTE is still 0, so
    // the checked tool can only come from the right.
    form->Form_Load();
    EXPECT_TRUE(form->Tool(toolShowAnnote)->isChecked());
    EXPECT_TRUE(ran.empty()) << "setting tool 16 during set-up runs no annotation command";
    form->SaveForm();
    // The forced state is saved like a chosen one and replaces the 0.
    EXPECT_EQ(ReadIni("MAIN", "SHOWANNOTE", "?"), "1");
}

TEST_F(Placement, TheLayoutFillsTheWorkArea)
{
    WriteIni("MAIN", "WIDTH", "9000");
    WriteIni("MAIN", "HEIGHT", "7500");
    Build();
    Show();
    const QWidget* client = form->centralWidget();
    const double W = qRound(client->width() * 1440.0 / form->logicalDpiX());
    // 840 is twice 420, the height of the toolbar and of the status bar in twips; what remains
    // belongs to the panels.
    const double H = qRound(client->height() * 1440.0 / form->logicalDpiY()) - 840;
    EXPECT_EQ(form->tScaleWidth, W);
    EXPECT_EQ(Ctl<QFrame>("pnlMain", 0)->geometry(), QRect(0, PxY(420), PxX(W), PxY(H)));
    EXPECT_EQ(Ctl<imaging::ImageView>("imgMain")->geometry(), QRect(0, PxY(420), PxX(W), PxY(H)));
    EXPECT_EQ(Ctl<QFrame>("pnlMain", 2)->x(), PxX(-30000)) << "a hidden panel keeps its place off-screen";
    // The button keeps its distance from the right and bottom edges, so it moves with the window
    // size.
    EXPECT_EQ(Ctl<QPushButton>("btnSearchProj")->pos(), QPoint(PxX(W - 1455), PxY(H - 495)));
    // QRect::bottom() is the last row inside, hence height - 1 for a bar flush with the edge.
    EXPECT_EQ(Ctl<QFrame>("sbrMain")->geometry().bottom(), client->height() - 1) << "the status bar docks at the bottom";

    // The Toolbar and Status Bar items lay the window out again.
    Ctl<QAction>("mnuOptionsToolbar")->trigger();
    EXPECT_TRUE(Ctl<QToolBar>("tbrMain")->isHidden());
    EXPECT_FALSE(Ctl<QAction>("mnuOptionsToolbar")->isChecked());
    EXPECT_EQ(Ctl<QFrame>("pnlMain", 0)->y(), 0);
    const int withStatusBar = Ctl<QFrame>("pnlMain", 0)->height();
    Ctl<QAction>("mnuOptionsStatusBar")->trigger();
    EXPECT_TRUE(Ctl<QFrame>("sbrMain")->isHidden());
    EXPECT_EQ(Ctl<QFrame>("pnlMain", 0)->height(), withStatusBar + PxY(420));
    Ctl<QAction>("mnuOptionsStatusBar")->trigger();
    EXPECT_FALSE(Ctl<QFrame>("sbrMain")->isHidden());
    EXPECT_EQ(Ctl<QFrame>("pnlMain", 0)->height(), withStatusBar);
    EXPECT_EQ(Ctl<QFrame>("sbrMain")->geometry().bottom(), client->height() - 1);
}

TEST_F(Placement, TheWindowKeepsItsMinimumSize)
{
    Build();
    Show();
    form->resize(PxX(5000), PxY(3000));
    const QSize smallest(PxX(7000), PxY(5000));
    // The window system may apply the size later, so the test waits; the checks below then name
    // the side that differs.
    qftest::WaitUntil([&] { return form->frameGeometry().size() == smallest; });
    EXPECT_EQ(form->frameGeometry().width(), smallest.width());
    EXPECT_EQ(form->frameGeometry().height(), smallest.height());
}

TEST_F(Placement, MinimisingHidesTheAnnotationPalette)
{
    Build();
    Show();
    // Annotation editing is on, its palette out.
    Ctl<QAction>("mnuViewAddAnnote")->setChecked(true);
    Ctl<annotation::AnnotationLayer>("Art")->SetEditMode(annotation::EditMarks);
    Ctl<annotation::AnnotationLayer>("Art")->ShowToolbar(true, form->frameGeometry().right());
    // Any count but 0 will do; it makes the reset visible.
    form->SetIdleCount(8);
    form->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Ctl<annotation::AnnotationLayer>("Art")->ToolbarVisible());
    EXPECT_EQ(Ctl<annotation::AnnotationLayer>("Art")->EditMode(), annotation::ViewMarks);
    EXPECT_TRUE(Ctl<QAction>("mnuViewAddAnnote")->isChecked()) << "the editing itself is the viewer's to end";
    EXPECT_EQ(form->IdleCount(), 0) << "minimising counts as activity";
}

TEST_F(Placement, FirstActivationFocusesTheOutline)
{
    Build();
    Show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(Ctl<QListWidget>("olnMain")->hasFocus());
    // A null cursor means that no hourglass is left over from the start.
    EXPECT_FALSE(QApplication::overrideCursor());
}

} // namespace
