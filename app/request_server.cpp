#include "app/request_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// How long accepting rests after a failure that taking connections cannot cure, such as no memory.
constexpr auto kAcceptRest = std::chrono::milliseconds(100);
// Bytes read from one client per wake-up.
constexpr std::size_t kChunkBytes = 64 * 1024;

int openReserve() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

}  // namespace

struct RequestServer::Client {
    Client(int fd, Clock::time_point deadline) : fd(fd), deadline(deadline) {}
    ~Client() { ::close(fd); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    int fd;
    // When it must have sent its next whole request.
    Clock::time_point deadline;
    std::unique_ptr<QSocketNotifier> notifier;
    // The beginning of a request whose line end has not come yet.
    std::string pending;
};

RequestServer::RequestServer(Handler onRequest, RequestLimits limits)
    : onRequest_(std::move(onRequest)),
      limits_(limits),
      resumeTimer_(std::make_unique<QTimer>()),
      deadlineTimer_(std::make_unique<QTimer>()) {
    resumeTimer_->setSingleShot(true);
    resumeTimer_->setInterval(kAcceptRest);
    // Take connections again after a rest.
    QObject::connect(resumeTimer_.get(), &QTimer::timeout,
                     [this] { listenNotifier_->setEnabled(true); });
    deadlineTimer_->setSingleShot(true);
    // Close the clients that took too long over a request. A coarse timer may fire a little early,
    // with nobody due yet, so the timer is set again for the front client whatever was dropped.
    QObject::connect(deadlineTimer_.get(), &QTimer::timeout, [this] {
        const auto now = Clock::now();
        while (!clients_.empty() && clients_.front().deadline <= now) {
            drop(clients_.begin());
        }
        armDeadline();
    });
}

RequestServer::~RequestServer() {
    clients_.clear();
    listenNotifier_.reset();
    if (listenFd_ < 0) {
        return;
    }
    ::close(listenFd_);
    ::close(reserveFd_);
    struct stat status {};
    if (::lstat(path_.c_str(), &status) == 0 && status.st_dev == socketDevice_ &&
        status.st_ino == socketInode_) {
        ::unlink(path_.c_str());
    }
}

bool RequestServer::listen(const std::string& path, std::string& whyNot) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        whyNot = "the path is too long for a socket address";
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
        if (!S_ISSOCK(status.st_mode) || status.st_uid != ::geteuid()) {
            whyNot = "something other than a socket of this user's is in its place";
            return false;
        }
        ::unlink(path.c_str());
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        whyNot = std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    // Nobody can connect before listen(): the socket is closed to others before anyone could.
    if (::lstat(path.c_str(), &status) != 0 || ::chmod(path.c_str(), S_IRWXU) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        whyNot = std::strerror(errno);
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    path_ = path;
    socketDevice_ = status.st_dev;
    socketInode_ = status.st_ino;
    listenFd_ = fd;
    reserveFd_ = openReserve();
    listenNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    // Take the connections that wait.
    QObject::connect(listenNotifier_.get(), &QSocketNotifier::activated,
                     [this] { acceptPending(); });
    return true;
}

void RequestServer::acceptPending() {
    // Every waiting connection is taken, and its request read at once: a crowd of later starts is
    // answered before the work they asked for holds up the event loop.
    for (;;) {
        if (clients_.size() >= limits_.maxClients) {
            if (!connectionWaiting()) {
                return;
            }
            if (!pushOutAnIdleClient()) {
                waitForRoom();
                return;
            }
        }
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            admit(fd);
            continue;
        }
        const int error = errno;
        if (error == EINTR || error == ECONNABORTED) {
            continue;
        }
        if (error == EMFILE || error == ENFILE) {
            // accept() wants a descriptor before it looks at the queue.
            if (!connectionWaiting()) {
                return;
            }
            if (pushOutAnIdleClient()) {
                continue;
            }
            if (!clients_.empty()) {
                // The next client to leave gives its descriptor back.
                waitForRoom();
                return;
            }
            if (makeRoomForOneMore()) {
                continue;
            }
        }
        if (error != EAGAIN && error != EWOULDBLOCK) {
            // The connection stays queued and would wake the server at once, again and again.
            listenNotifier_->setEnabled(false);
            resumeTimer_->start();
        }
        return;
    }
}

bool RequestServer::connectionWaiting() const {
    pollfd listening{listenFd_, POLLIN, 0};
    return ::poll(&listening, 1, 0) == 1 && (listening.revents & POLLIN) != 0;
}

bool RequestServer::makeRoomForOneMore() {
    if (reserveFd_ < 0) {
        reserveFd_ = openReserve();
        return reserveFd_ >= 0;
    }
    // No client to give way: spend the reserve on taking one connection off the queue.
    ::close(reserveFd_);
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
    }
    reserveFd_ = openReserve();
    return reserveFd_ >= 0;
}

bool RequestServer::pushOutAnIdleClient() {
    // Idle: no part of a request read, and none waiting to be read; it may have hung up.
    const auto idle = std::find_if(clients_.begin(), clients_.end(), [](const Client& client) {
        char byte;
        return client.pending.empty() && ::recv(client.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    });
    if (idle == clients_.end()) {
        return false;
    }
    drop(idle);
    return true;
}

void RequestServer::waitForRoom() {
    waitingForRoom_ = true;
    listenNotifier_->setEnabled(false);
}

void RequestServer::admit(int fd) {
    const auto client = clients_.emplace(clients_.end(), fd, Clock::now() + limits_.requestTimeout);
    client->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    // Read what the client sent.
    QObject::connect(client->notifier.get(), &QSocketNotifier::activated,
                     [this, client] { read(client); });
    armDeadline();
    // A later start sends its request as it connects: it is most often here already.
    read(client);
}

void RequestServer::read(Clients::iterator client) {
    // Most players never hear from a later start: the buffer waits for the first client.
    chunk_.resize(kChunkBytes);
    const ssize_t received = ::recv(client->fd, chunk_.data(), chunk_.size(), 0);
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return;
    }
    if (received <= 0) {
        // The client is gone, and with it a request it had not finished.
        drop(client);
        return;
    }
    const char* begin = chunk_.data();
    const char* const end = begin + received;
    while (begin != end) {
        const char* const lineEnd = std::find(begin, end, '\n');
        const auto length = static_cast<std::size_t>(lineEnd - begin);
        if (client->pending.size() + length > limits_.maxRequestBytes) {
            drop(client);
            return;
        }
        client->pending.append(begin, length);
        if (lineEnd == end) {
            break;
        }
        const std::string request = std::move(client->pending);
        client->pending.clear();
        client->deadline = Clock::now() + limits_.requestTimeout;
        clients_.splice(clients_.end(), clients_, client);
        armDeadline();
        if (!answer(client, onRequest_(request))) {
            return;
        }
        begin = lineEnd + 1;
    }
}

bool RequestServer::answer(Clients::iterator client, const std::string& text) {
    const std::string line = text + "\n";
    // A client that lets its answers pile up unread is not waiting for them.
    if (::send(client->fd, line.data(), line.size(), MSG_DONTWAIT | MSG_NOSIGNAL) !=
        static_cast<ssize_t>(line.size())) {
        drop(client);
        return false;
    }
    return true;
}

void RequestServer::drop(Clients::iterator client) {
    // Its notifier may be the one whose signal is being handled: it goes once that is over.
    client->notifier->setEnabled(false);
    client->notifier->disconnect();
    client->notifier.release()->deleteLater();
    clients_.erase(client);
    armDeadline();
    if (waitingForRoom_) {
        waitingForRoom_ = false;
        listenNotifier_->setEnabled(true);
    }
}

void RequestServer::armDeadline() {
    if (clients_.empty()) {
        deadlineTimer_->stop();
        return;
    }
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(clients_.front().deadline - Clock::now());
    deadlineTimer_->start(std::max(left, std::chrono::milliseconds(0)));
}
