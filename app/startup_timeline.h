#pragma once

// Marks of the player's start, for the start-up benchmark to show where the time goes. With
// WAVELARK_TIMELINE set in the environment, each mark writes "timeline <name> <nanoseconds>" to
// standard error, the time on the monotonic clock that the benchmark reads as well; without it a
// mark does nothing.
namespace startup_timeline {

void mark(const char* name);

}  // namespace startup_timeline
