#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "platform/timer.h"

// A timer host whose time moves only when told to. Due timers fire in time order; timers due at
// the same moment fire in the order they were scheduled.
class VirtualClock : public TimerHost {
public:
    void start(Timer& timer) override;
    void stop(Timer& timer) override;

    // Moves time forward by ms, firing every tick that falls due on the way.
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    // Hands every tick to dispatch, as the program's timers enter the player through its
    // dispatcher; without it a tick fires the timer directly.
    void fireThrough(std::function<void(const std::function<void()>&)> dispatch) {
        dispatch_ = std::move(dispatch);
    }

private:
    struct Due {
        std::int64_t at;
        std::uint64_t order;
    };
    bool nextDue(std::int64_t until, Timer*& timer) const;

    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::map<Timer*, Due> scheduled_;
    std::function<void(const std::function<void()>&)> dispatch_;
};
