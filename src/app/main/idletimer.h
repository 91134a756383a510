// The main window's idle timer as rules: what one tick of the idle count decides, which commands
// stop the timer while they run, and the scoped pause that stops and restarts it around them.
#pragma once
#include "core/commands.h"
#include <QPointer>
#include <QTimer>
#include <QtGlobal>

namespace qf {

// The count is kept between 0 and this; the tick after it starts again at 0, so limits above it
// are never reached.
constexpr int kIdleCountLimit = 20000;

enum class IdleAction {
    None,     // keep counting
    Exit,     // the Exit command: the program ends, nothing asked
    AutoLoad, // the unattended load of the watched folders
};

struct IdleTick {
    int count = 0; // the idle count to keep after this tick
    IdleAction action = IdleAction::None;
};

// One tick: the count goes up by one (and back to 0 above kIdleCountLimit); autoExit above 0 and
// reached ends the program, which wins when both limits are reached together; otherwise autoLoad
// above 0 and reached loads, for an administrator only, and starts the count again at 0.
IdleTick DecideIdleTick(int count, qint16 autoExit, qint16 autoLoad, bool userAdmin);

// True for the commands that open a dialog or run a long operation: no tick may act while they run.
bool StopsIdleTimer(MainCommand command);

// Stops the timer for the life of the scope when the command is one that StopsIdleTimer names,
// and starts it again afterwards if it was running before. A timer deleted meanwhile is left alone.
class IdleTimerPause {
public:
    IdleTimerPause(QTimer* timer, MainCommand command);
    // Stops the timer whatever runs.
    explicit IdleTimerPause(QTimer* timer);
    ~IdleTimerPause();
    IdleTimerPause(const IdleTimerPause&) = delete;
    IdleTimerPause& operator=(const IdleTimerPause&) = delete;

private:
    QPointer<QTimer> timer_;
    bool restart_ = false;
};

} // namespace qf
