// The order of automation calls: served at once when nothing is in the way, held while a modal
// window or long operation is up or another call runs, and then served in the order they came.
#include "app/automation/callqueue.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using qf::automation::CallQueue;

// Runs the event loop until `done` or `ms` have passed.
void SpinUntil(const std::function<bool()>& done, int ms = 1000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A caller as the service is one: serve now when it may, else hold.
void Arrive(CallQueue& q, const CallQueue::Call& call)
{
    if (q.MustWait()) q.Hold(call);
    else q.Serve(call);
}

TEST(CallQueue, HeldWhileBusyThenServedInOrder)
{
    bool busy = false;
    CallQueue q([&] { return busy; }, 5);
    QStringList served;

    Arrive(q, [&] { served << "first"; });
    EXPECT_EQ(served, QStringList({"first"})) << "nothing in the way: served at once";

    busy = true;  // a message box is up
    Arrive(q, [&] { served << "second"; });
    Arrive(q, [&] { served << "third"; });
    SpinUntil([] { return false; }, 100);
    EXPECT_EQ(served.size(), 1) << "nothing is served while the box is up";
    EXPECT_EQ(q.HeldCount(), 2u);

    busy = false;
    // A call arriving after the box closed, before the held ones were served, waits behind them.
    EXPECT_TRUE(q.MustWait());
    Arrive(q, [&] { served << "fourth"; });
    SpinUntil([&] { return q.HeldCount() == 0; });
    EXPECT_EQ(served, QStringList({"first", "second", "third", "fourth"}));
    EXPECT_FALSE(q.MustWait());
}

TEST(CallQueue, ACallArrivingInsideAnotherWaitsForItsEnd)
{
    CallQueue q([] { return false; }, 5);
    QStringList served;
    // The first call lets events run (its message box), and a second call arrives meanwhile.
    Arrive(q, [&] {
        served << "outer begins";
        Arrive(q, [&] { served << "inner"; });
        SpinUntil([] { return false; }, 100);
        served << "outer ends";
    });
    SpinUntil([&] { return q.HeldCount() == 0; });
    EXPECT_EQ(served, QStringList({"outer begins", "outer ends", "inner"}));
}

TEST(CallQueue, ACallArrivingInsideAHeldOneGoesBehindTheOthersWaiting)
{
    bool busy = true;
    CallQueue q([&] { return busy; }, 5);
    QStringList served;
    Arrive(q, [&] {
        served << "a";
        // The first held call lets events run (a box of its own) and another call arrives ...
        Arrive(q, [&] { served << "c"; });
    });
    Arrive(q, [&] { served << "b"; });
    busy = false;
    SpinUntil([&] { return q.HeldCount() == 0; });
    // ... and the call arriving inside it comes after the one that was already waiting.
    EXPECT_EQ(served, QStringList({"a", "b", "c"}));
}

} // namespace
