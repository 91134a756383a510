// The order in which automation calls are served: one at a time, each to its end, and never in
// the middle of a modal window or a long operation; calls that arrive then wait their turn.
#pragma once
#include <QTimer>
#include <deque>
#include <functional>

namespace qf::automation {

// Calls arrive through the event loop, so they may arrive inside another call's message box, a
// dialog or a long operation that lets events run. Those are held here and served in order once
// nothing is in the way any more.
class CallQueue {
public:
    using Call = std::function<void()>;
    // `busy` tells whether something is in the way (a modal window, a long operation).
    explicit CallQueue(std::function<bool()> busy, int pollMs = 50);
    CallQueue(const CallQueue&) = delete;
    CallQueue& operator=(const CallQueue&) = delete;

    // True when a call arriving now must wait: a call is being served, earlier calls are
    // waiting, or something is in the way.
    bool MustWait() const;
    // Serves a call at once; for a call that need not wait.
    void Serve(const Call& call);
    // Keeps a call until its turn; the calls held are served in the order they came.
    void Hold(Call call);
    size_t HeldCount() const { return held_.size(); }

private:
    void Drain();

    std::function<bool()> busy_;
    std::deque<Call> held_;
    QTimer poll_; // runs while calls are held: the end of a modal window raises no event of its own
    bool serving_ = false;
};

} // namespace qf::automation
