#include "app/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// An address the D-Bus library cannot connect to, and so never answers by starting a bus.
constexpr char kNoBus[] = "disabled:";

bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// Whether the per-user bus the D-Bus library looks for is there: a socket of this user's, by the
// same test the library makes before it falls back to starting a bus of its own.
bool userBusSocketExists() {
    const char* runtimeDirectory = std::getenv("XDG_RUNTIME_DIR");
    if (!isSet(runtimeDirectory)) {
        return false;
    }
    const std::string socket = std::string(runtimeDirectory) + "/bus";
    struct stat status {};
    return ::stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == ::getuid();
}

}  // namespace

void useOnlyARunningSessionBus() {
    if (isSet(std::getenv("DBUS_SESSION_BUS_ADDRESS")) || userBusSocketExists()) {
        return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
}
