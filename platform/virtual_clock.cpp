#include "platform/virtual_clock.h"

void VirtualClock::start(Timer& timer) {
    scheduled_[&timer] = Due{now_ + timer.interval(), nextOrder_++};
}

void VirtualClock::stop(Timer& timer) {
    scheduled_.erase(&timer);
}

bool VirtualClock::nextDue(std::int64_t until, Timer*& timer) const {
    const Due* best = nullptr;
    for (const auto& [candidate, due] : scheduled_) {
        if (due.at > until) {
            continue;
        }
        if (best == nullptr || due.at < best->at ||
            (due.at == best->at && due.order < best->order)) {
            best = &due;
            timer = candidate;
        }
    }
    return best != nullptr;
}

void VirtualClock::advance(std::int64_t ms) {
    const std::int64_t until = now_ + ms;
    Timer* timer = nullptr;
    while (nextDue(until, timer)) {
        Due& due = scheduled_[timer];
        now_ = due.at;
        due = Due{now_ + timer->interval(), nextOrder_++};
        if (dispatch_) {
            dispatch_([timer] { timer->fire(); });
        } else {
            timer->fire();
        }
    }
    now_ = until;
}
