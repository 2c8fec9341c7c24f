#pragma once

#include <chrono>

// How long the player waits for each kind of call into the engine before it gives the engine up.
// Each is a little above the longest wait the engine's device makes within that call, so that only
// an engine that is stuck overruns it.
struct EngineBounds {
    using Bound = std::chrono::milliseconds;

    // Loading the engine's library and starting the engine.
    Bound make{10000};
    // A call that may load the file (Open, Play, SetPosition): the load's 5 s, then 3 s for the
    // stop after a load that failed.
    Bound load{9000};
    // A call that lets the file go or stops it (Close, Stop, Pause): the stop's 3 s.
    Bound stop{4000};
    // A property read or set, as the monitor makes every second.
    Bound read{2000};
    // Destroying the engine, as the player closes.
    Bound destroy{4000};
};
