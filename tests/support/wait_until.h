// Waiting in a test for what the event loop brings: a condition looked at while events run, up
// to a limit. The test then checks the outcome with EXPECT or ASSERT, which GoogleTest sees.
#pragma once
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace qftest {

// Runs events until `condition` holds or `timeoutMs` have passed; whether it holds. A caller
// checks what it waited for afterwards, so that a failure shows the value it came to.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1); // not a busy loop while nothing comes
    }
    return true;
}

} // namespace qftest
