#include "app/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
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

using Clock = std::chrono::steady_clock;

// How long a later start tries to hand its request over. A player that has just taken the lock
// may not be listening yet, and one that many starts reach at once answers them in turn.
constexpr auto kHandOverTime = std::chrono::seconds(8);
constexpr auto kConnectRetryDelay = std::chrono::milliseconds(50);

void report(const std::string& text) {
    std::fprintf(stderr, "wavelark: %s\n", text.c_str());
}

enum class Exchange { kAnswered, kNotListening, kBroken, kRefused, kNoAnswer };

timeval timeLeftUntil(Clock::time_point deadline) {
    const auto left =
        std::max(std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()),
                 std::chrono::microseconds(1));
    return {static_cast<time_t>(left.count() / 1'000'000),
            static_cast<suseconds_t>(left.count() % 1'000'000)};
}

// Sends the bytes before the deadline; false when the connection broke or time ran out.
bool sendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty() && Clock::now() < deadline) {
        // The timeout holds for each call alone, and a call that sends some bytes ends well.
        const timeval timeout = timeLeftUntil(deadline);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return bytes.empty();
}

// Reads the player's answers until every request sent is answered, counting them in answered.
Exchange readAnswers(int fd, std::size_t requestCount, std::size_t& answered,
                     Clock::time_point deadline) {
    std::string received;
    char chunk[256];
    while (answered < requestCount) {
        const std::size_t lineEnd = received.find('\n');
        if (lineEnd != std::string::npos) {
            if (std::string_view(received).substr(0, lineEnd) != later_start_requests::kTaken) {
                return Exchange::kRefused;
            }
            ++answered;
            received.erase(0, lineEnd + 1);
            continue;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd answer{fd, POLLIN, 0};
        const int ready = ::poll(&answer, 1, static_cast<int>(std::max(left.count(), 0L)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            return Exchange::kNoAnswer;
        }
        const ssize_t count = ::recv(fd, chunk, sizeof(chunk), MSG_DONTWAIT);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0) {
            return Exchange::kBroken;
        }
        received.append(chunk, static_cast<std::size_t>(count));
    }
    return Exchange::kAnswered;
}

// Sends the requests not answered yet over one connection, so that the running player takes them
// in order and none of another start's come between them, and reads its answers.
Exchange exchangeRequests(const sockaddr_un& address, const std::vector<std::string>& requests,
                          std::size_t& answered, Clock::time_point deadline) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return Exchange::kBroken;
    }
    // Bounds the connect as well: a local connect waits while the player's queue is full.
    const timeval sendTimeout = timeLeftUntil(deadline);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof(sendTimeout));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        const int error = errno;
        ::close(fd);
        return error == ENOENT || error == ECONNREFUSED ? Exchange::kNotListening
                                                        : Exchange::kBroken;
    }
    std::string bytes;
    for (std::size_t i = answered; i < requests.size(); ++i) {
        bytes += requests[i];
        bytes += '\n';
    }
    // A player that closes the connection half-way may have answered some requests all the same.
    sendAll(fd, bytes, deadline);
    const Exchange exchange = readAnswers(fd, requests.size(), answered, deadline);
    ::close(fd);
    return exchange;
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
    release();
}

bool SingleInstance::acquire() {
    if (folder_.empty()) {
        return true;
    }
    const std::string lockPath = folder_ + "/wavelark.lock";
    if (lockFd_ < 0) {
        lockFd_ = openLockFile(folder_, lockPath);
    }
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

SingleInstance::HandOver SingleInstance::handOver(const std::vector<std::string>& names) {
    const std::string socketPath = folder_ + "/wavelark.socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof(address.sun_path)) {
        report("cannot reach the running player: " + socketPath +
               " is too long for a socket address");
        return HandOver::kFailed;
    }
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    const std::vector<std::string> requests =
        later_start_requests::linesFor(names, RequestLimits{}.maxRequestBytes);
    const auto deadline = Clock::now() + kHandOverTime;
    std::size_t answered = 0;
    while (Clock::now() < deadline) {
        switch (exchangeRequests(address, requests, answered, deadline)) {
            case Exchange::kAnswered:
                return HandOver::kTaken;
            case Exchange::kRefused:
                report("the running player refused the request on " + socketPath);
                return HandOver::kFailed;
            case Exchange::kNoAnswer:
                // Sent again, the requests could be taken twice.
                report("the running player did not answer on " + socketPath);
                return HandOver::kFailed;
            case Exchange::kNotListening:
                // A player on its way out gives up its socket before its lock.
                if (acquire()) {
                    return HandOver::kNoPlayer;
                }
                break;
            case Exchange::kBroken:
                // The player closed the connection before it took every request, as one does
                // that is going away or has no room: the rest go again.
                break;
        }
        std::this_thread::sleep_for(kConnectRetryDelay);
    }
    report("the running player did not answer on " + socketPath);
    return HandOver::kFailed;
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
                return std::string(later_start_requests::kRefused);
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
            return std::string(later_start_requests::kTaken);
        });
    const std::string socketPath = folder_ + "/wavelark.socket";
    std::string whyNot;
    if (!server_->listen(socketPath, whyNot)) {
        report("cannot listen on " + socketPath + ": " + whyNot +
               "; a later start will not find this player");
        server_.reset();
    }
}

void SingleInstance::stopListening() {
    server_.reset();
}

void SingleInstance::release() {
    stopListening();
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
}
