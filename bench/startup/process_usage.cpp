#include "bench/startup/process_usage.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace process_usage {

std::optional<std::chrono::nanoseconds> cpuTime(pid_t pid) {
    // The per-thread schedstat counts to the nanosecond, where stat counts in clock ticks.
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    if (error) {
        return std::nullopt;
    }
    long long total = 0;
    for (const auto& task : tasks) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long onCpu = 0;
        if (schedstat >> onCpu) {
            total += onCpu;
        }
    }
    return std::chrono::nanoseconds(total);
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
