#include "app/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// An absolute path from the environment without its trailing slashes, which would make lstat
// follow a link; empty when unset or relative.
std::string absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    std::string path(value);
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// Whether path names a real folder owned by this user that nobody else may enter.
bool isPrivateFolder(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 0777) == 0700;
}

}  // namespace

RuntimeFolder privateRuntimeFolder() {
    const std::string fromEnvironment = absoluteFromEnvironment("XDG_RUNTIME_DIR");
    if (!fromEnvironment.empty() && isPrivateFolder(fromEnvironment)) {
        return {fromEnvironment, {}};
    }
    std::string temporary = absoluteFromEnvironment("TMPDIR");
    if (temporary.empty()) {
        temporary = "/tmp";
    }
    const std::string fallback = temporary + "/wavelark-" + std::to_string(::geteuid());
    // One that is already there, made by us or planted by someone else, is checked the same way.
    ::mkdir(fallback.c_str(), 0700);
    if (isPrivateFolder(fallback)) {
        return {fallback, {}};
    }
    return {{},
            "no private runtime folder: neither XDG_RUNTIME_DIR nor " + fallback +
                " is a folder of this user's with mode 0700"};
}
