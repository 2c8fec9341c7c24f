#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/request_server.h"
#include "app/runtime_folder.h"

namespace {

constexpr char kShowRequest[] = "show";
// A player that has just taken the lock may not be listening yet.
constexpr int kConnectAttempts = 60;
constexpr auto kConnectRetryDelay = std::chrono::milliseconds(50);

void report(const std::string& text) {
    std::fprintf(stderr, "wavelark: %s\n", text.c_str());
}

bool sendShowRequest(const sockaddr_un& address) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        const std::string request = std::string(kShowRequest) + "\n";
        sent = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(request.size());
    }
    ::close(fd);
    return sent;
}

// A symbolic link is never the lock, whoever put it there: it goes, and a real file takes its
// place. Starts that meet it at the same time take turns on the folder's own lock, so that none
// removes the lock file another has just made.
void removeLinkInPlaceOfLock(const std::string& folder, const std::string& lockPath) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0) {
        return;
    }
    if (::flock(folderFd, LOCK_EX) == 0) {
        struct stat status {};
        if (::lstat(lockPath.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
            ::unlink(lockPath.c_str());
        }
    }
    ::close(folderFd);
}

// The lock file, opened without following a link; -1 with errno set when it cannot be.
int openLockFile(const std::string& folder, const std::string& lockPath) {
    // Close-on-exec: a program the player starts must not keep the lock after the player ends.
    constexpr int kFlags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(lockPath.c_str(), kFlags, 0600);
    if (fd < 0 && errno == ELOOP) {
        removeLinkInPlaceOfLock(folder, lockPath);
        fd = ::open(lockPath.c_str(), kFlags, 0600);
    }
    return fd;
}

}  // namespace

SingleInstance::SingleInstance(LockCall lockCall) : lockCall_(lockCall) {
    RuntimeFolder folder = privateRuntimeFolder();
    if (folder.path.empty()) {
        report(folder.problem + "; running without single-instance protection");
    }
    folder_ = std::move(folder.path);
}

SingleInstance::~SingleInstance() {
    server_.reset();
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

bool SingleInstance::acquire() {
    if (folder_.empty()) {
        return true;
    }
    const std::string lockPath = folder_ + "/wavelark.lock";
    lockFd_ = openLockFile(folder_, lockPath);
    if (lockFd_ < 0) {
        report("cannot open " + lockPath + ": " + std::strerror(errno) +
               "; running without single-instance protection");
        return true;
    }
    if (lockCall_(lockFd_, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    if (errno == EWOULDBLOCK) {
        return false;
    }
    report("cannot lock " + lockPath + ": " + std::strerror(errno) +
           "; running without single-instance protection");
    ::close(lockFd_);
    lockFd_ = -1;
    return true;
}

bool SingleInstance::askRunningPlayerToShow() const {
    const std::string socketPath = folder_ + "/wavelark.socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof(address.sun_path)) {
        report("cannot reach the running player: " + socketPath +
               " is too long for a socket address");
        return false;
    }
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        if (sendShowRequest(address)) {
            return true;
        }
        std::this_thread::sleep_for(kConnectRetryDelay);
    }
    report("the running player did not answer on " + socketPath);
    return false;
}

void SingleInstance::listen(std::function<void()> onShowRequested) {
    // Without the lock this player cannot tell a stale socket from another player's.
    if (lockFd_ < 0) {
        return;
    }
    server_ = std::make_unique<RequestServer>(
        [onShowRequested = std::move(onShowRequested)](const std::string& request) {
            if (request == kShowRequest) {
                onShowRequested();
            }
        });
    const std::string socketPath = folder_ + "/wavelark.socket";
    std::string whyNot;
    if (!server_->listen(socketPath, whyNot)) {
        report("cannot listen on " + socketPath + ": " + whyNot +
               "; a later start will not find this player");
        server_.reset();
    }
}
