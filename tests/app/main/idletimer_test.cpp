// The idle timer's rules: what each tick decides from the count, the two limits and the user,
// which commands stop the timer, and the pause that stops it around them.
#include "app/main/idletimer.h"
#include <gtest/gtest.h>

namespace {

using qf::IdleAction;
using C = qf::MainCommand;

// Checks the idle rules apart from the window: the decision taken at each tick, the commands that
// stop the timer, and the guard object that stops it around them. DecideIdleTick gets the present
// count and returns the new one with an action, so the caller has to keep the count between ticks.
// The guard works on a real QTimer and restarts it when its scope ends.
TEST(IdleTick, DecidesFromTheCountTheLimitsAndTheUser)
{
    struct Case {
        const char* what;
        int count;
        qint16 autoExit, autoLoad;
        bool admin;
        int countAfter;
        IdleAction action;
    };
    // The new count is compared, not the old: 4 with an exit limit of 5 becomes 5 and exits. Going
    // past 20000 sets the count to 0 before the limits are looked at, so a limit of 20001 never
    // matches. The exit is tested before the load, and a load starts the count again at 0.
    const Case cases[] = {
        {"no limits: the count only grows", 7, 0, 0, true, 8, IdleAction::None},
        {"exit at the first tick after activity", 0, 1, 0, false, 1, IdleAction::Exit},
        {"exit limit not reached yet", 3, 5, 0, false, 4, IdleAction::None},
        {"exit limit reached", 4, 5, 0, false, 5, IdleAction::Exit},
        {"exit limit passed (lowered in the settings)", 9, 5, 0, false, 10, IdleAction::Exit},
        {"load for an administrator, count starts again", 2, 0, 3, true, 0, IdleAction::AutoLoad},
        {"load limit passed for an administrator", 10, 0, 3, true, 0, IdleAction::AutoLoad},
        {"no load for an ordinary user, the count grows on", 2, 0, 3, false, 3, IdleAction::None},
        {"ordinary user: the exit limit still applies", 4, 5, 3, false, 5, IdleAction::Exit},
        {"both limits at the same tick: exit, no load", 4, 5, 5, true, 5, IdleAction::Exit},
        {"load limit first: the load wins until the exit is reached", 2, 5, 3, true, 0, IdleAction::AutoLoad},
        {"the count runs up to the limit", 19999, 0, 0, false, 20000, IdleAction::None},
        {"above the limit the count starts at 0", 20000, 0, 0, false, 0, IdleAction::None},
        {"an exit limit above the count's limit is never reached", 20000, 20001, 0, false, 0, IdleAction::None},
        {"a load limit above the count's limit is never reached", 20000, 0, 30000, true, 0, IdleAction::None},
        {"negative limits mean never", 50, -1, -1, true, 51, IdleAction::None},
    };
    for (const Case& c : cases) {
        const qf::IdleTick t = qf::DecideIdleTick(c.count, c.autoExit, c.autoLoad, c.admin);
        EXPECT_EQ(t.count, c.countAfter) << c.what;
        EXPECT_EQ(t.action, c.action) << c.what;
    }
}

TEST(IdleTick, DialogsAndLongOperationsStopTheTimerOtherCommandsDoNot)
{
    for (C c : {C::btnAttachDoc, C::btnGlobalSearch, C::btnPrintList, C::mnuAdminLoadDG, C::mnuAdminRepair, C::mnuOptionsSysSet,
                C::mnuHelpAbout, C::mnuPUHitlistFullText, C::mnuViewLogOff, C::mnuViewPrintDoc, C::mnuViewPrintPage,
                C::mnuViewShowTextAnnote})
        EXPECT_TRUE(qf::StopsIdleTimer(c)) << static_cast<int>(c);
    for (C c : {C::None, C::btnSearch, C::btnDisplay, C::mnuViewPageVal, C::mnuViewExit, C::mnuOptionsToolbar, C::btnViewExt,
                C::SaveProjectViewSettings})
        EXPECT_FALSE(qf::StopsIdleTimer(c)) << static_cast<int>(c);
}

TEST(IdleTick, ThePauseStopsTheTimerAndRestartsOnlyWhatRan)
{
    QTimer timer;
    timer.setInterval(60000);
    timer.start();
    {
        // The pause lasts as long as this object, so it needs a name; an unnamed one would be
        // destroyed, and the timer restarted, within the same statement.
        const qf::IdleTimerPause pause(&timer, C::mnuHelpAbout);
        EXPECT_FALSE(timer.isActive());
    }
    EXPECT_TRUE(timer.isActive());
    {
        const qf::IdleTimerPause pause(&timer, C::btnSearch);
        EXPECT_TRUE(timer.isActive()) << "a command without a dialog leaves the timer running";
    }
    // The pause has to remember whether the timer ran; restarting regardless would switch on a
    // timer that was off.
    timer.stop();
    {
        const qf::IdleTimerPause pause(&timer, C::mnuHelpAbout);
    }
    EXPECT_FALSE(timer.isActive()) << "a timer that was stopped stays stopped";
}

} // namespace
