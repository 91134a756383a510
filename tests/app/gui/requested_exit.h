// Test helper for window tests that reach the Exit command: it asks the application to quit, which
// makes every later event loop of the test program (a dialog's exec) return at once.
#pragma once
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace qftest {

// True when the code under test asked the application to end: a new event loop returns at once.
inline bool ExitRequested()
{
    QEventLoop loop;
    QTimer::singleShot(200, &loop, [&loop] { loop.exit(0); });
    return loop.exec() != 0;
}

// Forgets an exit the code under test asked for: running the application's own loop once clears it.
inline void ForgetRequestedExit()
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace qftest
