// The order of automation calls: served at once when nothing is in the way, held while a modal
// window or long operation is up or another call runs, and then served in the order they came.
#include "app/automation/callqueue.h"
#include "support/wait_until.h"
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using qf::automation::CallQueue;
using qftest::WaitUntil;

// A caller as the service is one: serve now when it may, else hold.
void Arrive(CallQueue& q, const CallQueue::Call& call)
{
    if (q.MustWait())
        q.Hold(call);
    else
        q.Serve(call);
}

TEST(CallQueue, HeldWhileBusyThenServedInOrder)
{
    bool busy = false;
    int looked = 0; // how often the queue has asked whether something is in the way
    CallQueue q(
        [&] {
            ++looked;
            return busy;
        },
        5);
    QStringList served;

    Arrive(q, [&] { served << "first"; });
    EXPECT_EQ(served, QStringList({"first"})) << "nothing in the way: served at once";

    busy = true; // a message box is up
    Arrive(q, [&] { served << "second"; });
    Arrive(q, [&] { served << "third"; });
    // The queue has looked again a few times since, and found the box still up each time.
    const int lookedBefore = looked;
    WaitUntil([&] { return looked >= lookedBefore + 3 || served.size() > 1; });
    EXPECT_EQ(served.size(), 1) << "nothing is served while the box is up";
    EXPECT_GE(looked, lookedBefore + 3) << "the queue did not look at its held calls";
    EXPECT_EQ(q.HeldCount(), 2u);

    busy = false;
    // A call arriving after the box closed, before the held ones were served, waits behind them.
    EXPECT_TRUE(q.MustWait());
    Arrive(q, [&] { served << "fourth"; });
    WaitUntil([&] { return q.HeldCount() == 0; });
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
        // Events run inside the call for several of the queue's rounds (a timer of its interval,
        // started after its own).
        int rounds = 0;
        QTimer round;
        QObject::connect(&round, &QTimer::timeout, [&] { ++rounds; });
        round.start(5);
        WaitUntil([&] { return rounds >= 5; });
        EXPECT_GE(rounds, 5) << "no events ran inside the call";
        served << "outer ends";
    });
    WaitUntil([&] { return q.HeldCount() == 0; });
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
    WaitUntil([&] { return q.HeldCount() == 0; });
    // ... and the call arriving inside it comes after the one that was already waiting.
    EXPECT_EQ(served, QStringList({"a", "b", "c"}));
}

} // namespace
