#pragma once
#include <deque>
#include <functional>

namespace platform {

// The local stand-ins answer like the real services: later, from the frame loop. Each answer waits a
// set number of polls; answers queued while answering wait for the next poll.
class DelayedAnswers {
public:
    void SetDelay(int polls) { delay_ = polls; }
    void Add(std::function<void()> answer) { pending_.push_back({delay_, std::move(answer)}); }
    void Poll() {
        std::deque<Pending> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (--it->polls <= 0) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& p : due) p.answer();
    }

private:
    struct Pending {
        int polls;
        std::function<void()> answer;
    };
    int delay_ = 1;
    std::deque<Pending> pending_;
};

}  // namespace platform
