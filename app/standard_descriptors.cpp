// The player's descriptors 0, 1 and 2 stay what it was given, whatever a library in it does.
//
// A library that closes a descriptor it never opened (the engine's Vulkan display context, as it
// fails, closes "its" descriptor, never set and so 0) frees the lowest number, so the next file or
// socket opened anywhere in the process lands on it; the next such close then cuts that connection
// under the thread using it. So 0 to 2 are never free: each is open from the start, and nothing
// closes them.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using CloseCall = int (*)(int);

// The close this definition stands in front of: the C library's, or a sanitizer's interceptor of
// it, which passes on to the C library's.
CloseCall nextClose() {
    static const auto next = reinterpret_cast<CloseCall>(::dlsym(RTLD_NEXT, "close"));
    return next;
}

// Gives /dev/null to each standard descriptor the player was started without. An open takes the
// lowest free number, and every lower one is open by then.
[[gnu::constructor]] void openMissingStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0) {
            ::open("/dev/null", O_RDWR);
        }
    }
}

}  // namespace

// Every library's close comes here before the C library's, as the program's own symbols are looked
// up first and the link exports this one. A close of 0 to 2 succeeds and leaves the descriptor
// as it is.
extern "C" int close(int fd) {
    if (fd >= STDIN_FILENO && fd <= STDERR_FILENO) {
        return 0;
    }
    return nextClose()(fd);
}
