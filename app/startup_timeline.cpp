#include "app/startup_timeline.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace startup_timeline {

void mark(const char* name) {
    static const bool enabled = std::getenv("WAVELARK_TIMELINE") != nullptr;
    if (!enabled) {
        return;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "wavelark: timeline %s %lld\n", name,
                 static_cast<long long>(std::chrono::nanoseconds(now).count()));
}

}  // namespace startup_timeline
