#pragma once

#include <functional>

class Timer;

// Runs the player's timers: the Qt event loop in the program, a virtual clock in tests.
class TimerHost {
public:
    virtual ~TimerHost() = default;
    // Starts a fresh period for a timer that was off.
    virtual void start(Timer& timer) = 0;
    virtual void stop(Timer& timer) = 0;
};

// A periodic timer of the main window. Switching on a timer that is already on keeps its period:
// the end-of-track watcher is switched on every second while a track plays and must still tick.
class Timer {
public:
    static constexpr int kIntervalMs = 1000;

    Timer(TimerHost& host, std::function<void()> onTimer);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    int interval() const { return kIntervalMs; }

    // Called by the host when a period has elapsed.
    void fire();

private:
    TimerHost& host_;
    std::function<void()> onTimer_;
    bool enabled_ = false;
};
