#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>

struct xcb_connection_t;

// A connection to the X server that sees every top-level window being mapped, so that the moment
// a program's first window maps is taken from the server's own notice rather than by polling.
// Create it before the program starts. It puts the pointer in the screen's corner, away from every
// window started, as for a program that nobody touches.
class MapWatch {
public:
    using Clock = std::chrono::steady_clock;

    MapWatch();
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    bool connected() const { return connection_ != nullptr; }
    // Forgets the notices of windows mapped before now.
    void drain();
    // When the first top-level window of process pid mapped; empty when none did by the deadline.
    std::optional<Clock::time_point> waitForFirstMap(pid_t pid, Clock::time_point deadline);

private:
    // The _NET_WM_PID a window carries, or -1.
    long pidOf(unsigned window);

    xcb_connection_t* connection_ = nullptr;
    unsigned pidAtom_ = 0;
};
