// The main window's idle timer: the window's actions that reset the count and those that do not,
// the tick's exit and unattended load, the timer stopped around dialogs, and closing refused
// while a long operation runs.
#include "app/gui/requested_exit.h"
#include "app/main/gui/main_window_fixture.h"
#include "app/main/maintoolbar.h"
#include "core/longoperation.h"
#include "fixtures/loadsources.h"
#include "load/autoload.h"
#include "search/gui/criteriapanel.h"
#include "viewer/gui/externalframe.h"
#include "viewer/gui/textview.h"
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest/QTest>

namespace {

using namespace qf;
using C = MainCommand;

// Sets the window's idle count, performs an action or calls the tick directly, and checks the
// count and what the tick set off, so no test waits for real time. A tick adds one to the count
// and compares it with the limits in Settings: the exit limit closes the window and ends the
// program, and the load limit starts the unattended load for an administrator. Closing is refused
// during a long operation or a print job, and the timer is stopped while certain commands run.
class IdleTimer : public qftest::MainWindowTest {
protected:
    // The exit request outlives the window, so it is dropped here, even after a failed ASSERT, and
    // the next test starts without one.
    ~IdleTimer() override { qftest::ForgetRequestedExit(); }

    // The closing steps write this section, so finding it in the file means that they ran. A file
    // that can't be opened counts as not saved.
    bool MainSectionSaved() const
    {
        QFile ini(home.file(QStringLiteral("ZRB.INI")));
        return ini.open(QIODevice::ReadOnly) && ini.readAll().contains("[MAIN]");
    }
};

TEST_F(IdleTimer, WhatResetsTheCountAndWhatDoesNot)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    Build();
    form->show();
    // A widget gets the keyboard focus only in the active window, and the criteria box case
    // depends on that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The recorded commands only count their runs, so the cases test the window's handling of the
    // idle count and not the commands' own work.
    Record({C::mnuOptionsMigrate, C::mnuPUViewImageInfo, C::mnuViewPrintDoc, C::btnClear, C::btnViewExt, C::lblInfoMouseDown});
    // A criteria row as the search builds them.
    CriteriaPanel& criteria = form->Criteria();
    auto* box = new QLineEdit(criteria.fraIDMove[1]);
    box->setObjectName(QStringLiteral("txtIDFrom_0"));
    criteria.txtIDFrom.push_back(box);
    box->show();
    form->ShowPnlSearch();
    int textPresses = 0; // presses the text view took

    // Each case proves with happened() that its action took place. Without that, a case expecting
    // no reset would also pass when the action did nothing.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<bool()> happened;
        bool resets;
    };
    // The cases share one window and run in this order. The criteria box can take the focus only
    // while the search panel is in front, so its case comes before the panel tool, which switches
    // to panel 0.
    const Case cases[] = {
        {"a menu item", [&] { Ctl<QAction>("mnuOptionsMigrate")->trigger(); }, [&] { return Count(C::mnuOptionsMigrate) == 1; },
         true},
        {"a popup menu item", [&] { Ctl<QAction>("mnuPUViewImageInfo")->trigger(); },
         [&] { return Count(C::mnuPUViewImageInfo) == 1; }, true},
        {"a document tool",
         [&] {
             // A disabled tool ignores trigger(), and no document is loaded here to enable it.
             form->Tool(toolPrintDoc)->setEnabled(true);
             form->Tool(toolPrintDoc)->trigger();
         },
         [&] { return Count(C::mnuViewPrintDoc) == 1; }, true},
        {"a command button", [&] { Ctl<QPushButton>("btnClear")->click(); }, [&] { return Count(C::btnClear) == 1; }, true},
        {"a criteria box getting the focus",
         [&] {
             Ctl<QComboBox>("cmbSortBy")->setFocus(); // the focus elsewhere is no action of its own
             box->setFocus();
         },
         [&] { return box->hasFocus(); }, true},
        {"the criteria rows scrolled",
         [&] {
             auto* scroll = Ctl<QScrollBar>("vScroll");
             // Gives the bar room to move, as setValue() reports a change only when the value
             // really differs.
             scroll->setRange(0, 5);
             scroll->setValue(scroll->value() + 1);
         },
         [&] { return Ctl<QScrollBar>("vScroll")->value() > 0; }, true},
        {"another sort order chosen",
         [&] {
             auto* sortBy = Ctl<QComboBox>("cmbSortBy");
             sortBy->addItems({QStringLiteral("A"), QStringLiteral("B")});
             // With at least two entries the last index is above 0, so choosing it is a real
             // change of the sort order.
             sortBy->setCurrentIndex(sortBy->count() - 1);
         },
         [&] { return Ctl<QComboBox>("cmbSortBy")->currentIndex() > 0; }, true},
        {"a panel tool", [&] { form->Tool(toolSelProj)->trigger(); }, [&] { return form->CurrentPanel() == 0; }, false},
        {"the View Doc. button of an external document",
         [&] {
             Ctl<ExternalFrame>("fraExternal")->setEnabled(true);
             Ctl<QPushButton>("btnViewExt")->click();
         },
         [&] { return Count(C::btnViewExt) == 1; }, false},
        {"a press in the text view",
         [&] {
             auto* text = Ctl<TextView>("txtMain");
             text->setEnabled(true);
             const QPointF at(2, 2);
             QMouseEvent press(QEvent::MouseButtonPress, at, text->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                               Qt::NoModifier);
             QApplication::sendEvent(text->viewport(), &press);
             // A press leaves no other trace to check, so the view's acceptance of the event is
             // counted.
             textPresses += press.isAccepted() ? 1 : 0;
         },
         [&] { return textPresses == 1; }, true},
        {"a click on the information box", [&] { QTest::mouseClick(Ctl<QLabel>("lblInfo"), Qt::LeftButton); },
         [&] { return Count(C::lblInfoMouseDown) == 1; }, false},
    };
    for (const Case& c : cases) {
        // Neither 0 nor the result of a reset, so 5 afterwards means the action left the count
        // alone.
        form->SetIdleCount(5);
        c.act();
        EXPECT_TRUE(c.happened()) << c.what << ": the action did not take place";
        EXPECT_EQ(form->IdleCount(), c.resets ? 0 : 5) << c.what;
    }
    // The count is kept as the timer's Tag.
    form->SetIdleCount(12);
    EXPECT_EQ(Tag(Ctl<QTimer>("Timer")), QStringLiteral("12"));
}

TEST_F(IdleTimer, TheExitLimitEndsTheProgramButNotInsideALongOperation)
{
    LogIn(QStringLiteral("CLERK"), 5, false);
    // Reached on the third idle tick: from 1 the first tick gives 2 and the window stays, while
    // from 2 a tick gives 3 and asks for the exit.
    Settings.gAutoExit = 3;
    Build();
    form->show();
    form->SetIdleCount(1);
    form->Timer_Timer();
    EXPECT_EQ(form->IdleCount(), 2);
    EXPECT_TRUE(form->isVisible());

    {
        // A print job or a load lets events run; the window must outlive it.
        const LongOperationScope printing;
        // The next tick reaches the limit while the scope is alive. It ends with this block, and
        // the same step repeated after it must then close the window.
        form->SetIdleCount(2);
        form->Timer_Timer();
        EXPECT_TRUE(form->isVisible()) << "closing is refused while the operation runs";
        EXPECT_FALSE(MainSectionSaved()) << "no closing step ran";
        EXPECT_FALSE(qftest::ExitRequested());
    }
    form->SetIdleCount(2);
    form->Timer_Timer();
    EXPECT_FALSE(form->isVisible()) << "the exit closes the window";
    EXPECT_TRUE(MainSectionSaved()) << "the closing steps ran";
    EXPECT_TRUE(qftest::ExitRequested()) << "the program ends";
}

TEST_F(IdleTimer, ClosingWaitsForARunningPrintJob)
{
    Build();
    form->show();
    // The enabled button is itself the sign of a running job. No LongOperationScope is open here,
    // so this is a separate reason to refuse closing.
    Ctl<QPushButton>("btnCancelPrint")->setEnabled(true); // the print job's Cancel button is live
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    Ctl<QPushButton>("btnCancelPrint")->setEnabled(false);
    EXPECT_TRUE(form->close());
}

TEST_F(IdleTimer, TheUnattendedLoadForAnAdministratorOnly)
{
    // One watched COLD group, due: the pass loads it and records its run.
    qffixture::ColdSource cold;
    cold.projects[1].lines = {QStringLiteral("A|1|00000001")};
    qffixture::WriteColdGroup(home.file(QStringLiteral("WATCHED")), cold);
    qffixture::WriteAutoLoadList(AutoLoadDbFile(), {{home.file(QStringLiteral("WATCHED"))}});
    // Takes everything from the fourth tab-separated field of the first row, where the last run's
    // result stands. With no rows it gives an empty string, which matches neither expected text.
    const auto lastResult = [] { return ReadAutoLoadRows().value(0).section(u'\t', 3); };

    // From 1, one tick reaches this limit. The clerk's count then stands at 2 and nothing is
    // loaded; the administrator's goes back to 0 after the pass.
    Settings.gAutoLoad = 2;
    LogIn(QStringLiteral("CLERK"), 5, false);
    Build();
    form->show();
    form->ShowPnlSearch();
    form->SetIdleCount(1);
    form->Timer_Timer();
    EXPECT_EQ(form->IdleCount(), 2) << "an ordinary user's count grows on";
    EXPECT_EQ(form->CurrentPanel(), 1);
    EXPECT_EQ(lastResult(), QStringLiteral("N/A")) << "no pass for an ordinary user";

    // The user changes while the same window stays open, so the tick must look at the current user
    // each time and not at the one it was built for.
    LogIn(QStringLiteral("ADMIN"), 1, true);
    form->showMinimized();
    form->SetIdleCount(1);
    form->Timer_Timer();
    EXPECT_EQ(form->IdleCount(), 0) << "the count starts again after the load";
    EXPECT_EQ(lastResult(), QStringLiteral("Success")) << "the pass loaded the watched group";
    EXPECT_EQ(form->CurrentPanel(), 0) << "the projects panel follows the load";
    EXPECT_TRUE(form->isMinimized()) << "a minimised window is minimised again";
    EXPECT_TRUE(Ctl<QTimer>("Timer")->isActive());

    form->showMaximized();
    // Puts panel 1 in front again, so that panel 0 after the tick shows that a second pass ran.
    form->ShowPnlSearch();
    // This tick takes the count to 3, past the limit of 2: a count that has overshot still starts
    // the load.
    form->SetIdleCount(2);
    form->Timer_Timer();
    EXPECT_TRUE(form->isMaximized()) << "a maximised window keeps its state";
    EXPECT_EQ(form->CurrentPanel(), 0);
}

TEST_F(IdleTimer, DialogsAndLongOperationsRunWithTheTimerStopped)
{
    LogIn(QStringLiteral("ADMIN"), 1, true);
    Build();
    std::map<C, bool> tickingInside;
    QTimer* timer = Ctl<QTimer>("Timer");
    // The callback runs inside the command, the only moment at which the stopped timer can be
    // seen, since it is started again before RunCommand returns.
    Record({C::mnuAdminLoadDG, C::btnPrintList, C::btnSearch}, [&](C c, int) { tickingInside[c] = timer->isActive(); });
    // Makes sure the timer ticks beforehand; otherwise a stopped timer inside the commands would
    // prove nothing.
    ASSERT_TRUE(timer->isActive());
    for (C c : {C::mnuAdminLoadDG, C::btnPrintList, C::btnSearch}) form->RunCommand(c);
    EXPECT_FALSE(tickingInside[C::mnuAdminLoadDG]);
    EXPECT_FALSE(tickingInside[C::btnPrintList]);
    EXPECT_TRUE(tickingInside[C::btnSearch]) << "a search opens no dialog";
    EXPECT_TRUE(timer->isActive()) << "started again after each";
}

} // namespace
