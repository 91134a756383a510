// Serving automation calls one at a time: at once when nothing is in the way, otherwise held and
// served in order when the way is clear, looked at a few times a second while calls wait.
#include "app/automation/callqueue.h"

namespace qf::automation {

CallQueue::CallQueue(std::function<bool()> busy, int pollMs)
    : busy_(std::move(busy))
{
    poll_.setInterval(pollMs);
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Drain(); });
}

bool CallQueue::MustWait() const { return serving_ || !held_.empty() || (busy_ && busy_()); }

void CallQueue::Serve(const Call& call)
{
    // A call that shows a message box lets events run; one arriving meanwhile sees serving_.
    struct Serving {
        bool& flag;
        const bool before;
        ~Serving() { flag = before; }
    } serving{serving_, serving_};
    serving_ = true;
    call();
}

void CallQueue::Hold(Call call)
{
    held_.push_back(std::move(call));
    if (!poll_.isActive()) poll_.start();
}

void CallQueue::Drain()
{
    while (!held_.empty() && !serving_ && !(busy_ && busy_())) {
        const Call call = std::move(held_.front());
        held_.pop_front();
        Serve(call);
    }
    if (held_.empty()) poll_.stop();
}

} // namespace qf::automation
