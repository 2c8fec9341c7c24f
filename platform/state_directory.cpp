#include "platform/state_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/failure.h"

namespace {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

std::string stateHome() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return state;
    }
    return homeFolder() + "/.local/state";
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

StateDirectory::StateDirectory() : path_(stateHome() + "/wavelark") {}

void StateDirectory::create() const {
    if (isFolder(path_)) {
        return;
    }
    // Every folder made on the way is private too, as the state home should be.
    std::size_t end = 0;
    do {
        end = path_.find('/', end + 1);
        const std::string folder = path_.substr(0, end);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            throw Failure("Cannot create folder " + folder);
        }
    } while (end != std::string::npos);
    if (!isFolder(path_)) {
        throw Failure("Cannot create folder " + path_);
    }
}
