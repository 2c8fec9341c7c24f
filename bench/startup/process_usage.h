#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>

// What a running process costs, read from /proc.
namespace process_usage {

struct Memory {
    double residentMb = 0;
    // The proportional share: each shared page counted once across the processes that map it.
    double proportionalMb = 0;
};

// CPU time of every thread pid has run, in nanoseconds, or empty when pid is gone.
std::optional<std::chrono::nanoseconds> cpuTime(pid_t pid);
std::optional<Memory> memory(pid_t pid);

}  // namespace process_usage
