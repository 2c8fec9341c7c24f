#include "bench/startup/process_usage.h"

#include <time.h>

#include <fstream>
#include <string>

namespace process_usage {

std::optional<std::chrono::nanoseconds> cpuTime(pid_t pid) {
    // The process's CPU clock counts every thread it ran, those that have ended too.
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &time) != 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

std::optional<Memory> memory(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    Memory memory;
    bool found = false;
    std::string field;
    while (rollup >> field) {
        double kilobytes = 0;
        if (field == "Rss:" && rollup >> kilobytes) {
            memory.residentMb = kilobytes / 1024;
            found = true;
        } else if (field == "Pss:" && rollup >> kilobytes) {
            memory.proportionalMb = kilobytes / 1024;
        }
    }
    return found ? std::optional(memory) : std::nullopt;
}

}  // namespace process_usage
