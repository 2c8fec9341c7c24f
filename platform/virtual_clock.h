#pragma once

#include <cstdint>
#include <map>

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

private:
    struct Due {
        std::int64_t at;
        std::uint64_t order;
    };
    bool nextDue(std::int64_t until, Timer*& timer) const;

    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::map<Timer*, Due> scheduled_;
};
