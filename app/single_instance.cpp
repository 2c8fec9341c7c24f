#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "app/later_start_requests.h"
#include "app/request_server.h"
#include "app/runtime_folder.h"

namespace {

// A player that has just taken the lock may not be listening yet.
constexpr int kConnectAttempts = 60;
constexpr auto kConnectRetryDelay = std::chrono::milliseconds(50);
// How long a send may wait for a player that has stopped reading, such as one that hangs.
constexpr timeval kSendTimeout{5, 0};

void report(const std::string& text) {
    std::fprintf(stderr, "wavelark: %s\n", text.c_str());
}

enum class Delivery { kSent, kNotListening, kBroken };

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Sends the requests over one connection, so that the running player takes them in order and
// none of another start's come between them.
Delivery sendRequests(const sockaddr_un& address, const std::vector<std::string>& requests) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return Delivery::kNotListening;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return Delivery::kNotListening;
    }
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &kSendTimeout, sizeof(kSendTimeout));
    Delivery delivery = Delivery::kSent;
    for (const std::string& request : requests) {
        if (!sendAll(fd, request) || !sendAll(fd, "\n")) {
            delivery = Delivery::kBroken;
            break;
        }
    }
    ::close(fd);
    return delivery;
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

bool SingleInstance::handOver(const std::vector<std::string>& names) const {
    const std::string socketPath = folder_ + "/wavelark.socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof(address.sun_path)) {
        report("cannot reach the running player: " + socketPath +
               " is too long for a socket address");
        return false;
    }
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    const std::vector<std::string> requests =
        later_start_requests::linesFor(names, RequestLimits{}.maxRequestBytes);
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        // Once connected, the requests are not sent again: the player may have taken some.
        switch (sendRequests(address, requests)) {
            case Delivery::kSent:
                return true;
            case Delivery::kBroken:
                report("the running player stopped taking the request on " + socketPath);
                return false;
            case Delivery::kNotListening:
                break;
        }
        std::this_thread::sleep_for(kConnectRetryDelay);
    }
    report("the running player did not answer on " + socketPath);
    return false;
}

void SingleInstance::listen(LaterStart laterStart) {
    // Without the lock this player cannot tell a stale socket from another player's.
    if (lockFd_ < 0) {
        return;
    }
    server_ = std::make_unique<RequestServer>(
        [laterStart = std::move(laterStart)](const std::string& line) {
            using Kind = later_start_requests::Request::Kind;
            const auto request = later_start_requests::parse(line);
            if (!request) {
                return;
            }
            switch (request->kind) {
                case Kind::kShow:
                    laterStart.show();
                    break;
                case Kind::kOpen:
                    laterStart.open(request->names);
                    break;
                case Kind::kAdd:
                    laterStart.add(request->names);
                    break;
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
