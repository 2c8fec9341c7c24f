#include "app/show_request_server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

constexpr char kShowLine[] = "show";
// A client that sends this much without a line end is not one of the player's.
constexpr std::size_t kLongestLine = 256;

}  // namespace

ShowRequestServer::ShowRequestServer(const QString& socketPath, std::function<void()> onShow)
    : path_(QFile::encodeName(socketPath)), onShow_(std::move(onShow)) {
    const QByteArray& path = path_;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
        return;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0) {
        return;
    }
    // The instance lock is ours, so a socket left by a player that was killed is stale. Until
    // the socket is the owner's alone, nobody else can connect: that needs write permission,
    // which the umask keeps from others, and the runtime folder is the user's own.
    ::unlink(path.constData());
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(path.constData(), 0600) != 0 || ::listen(listener_, SOMAXCONN) != 0) {
        ::close(listener_);
        listener_ = -1;
        return;
    }
    listenerNotifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    connect(listenerNotifier_.get(), &QSocketNotifier::activated, this,
            [this] { acceptClients(); });
}

ShowRequestServer::~ShowRequestServer() {
    for (auto& [fd, client] : clients_) {
        client.notifier.reset();
        ::close(fd);
    }
    listenerNotifier_.reset();
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(path_.constData());
    }
}

// Takes the connections of later starts.
void ShowRequestServer::acceptClients() {
    while (true) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            return;
        }
        Client& client = clients_[fd];
        client.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(client.notifier.get(), &QSocketNotifier::activated, this,
                [this, fd] { readFrom(fd); });
        readFrom(fd);
    }
}

// Shows the player for each request line a later start sent.
void ShowRequestServer::readFrom(int fd) {
    const auto found = clients_.find(fd);
    if (found == clients_.end()) {
        return;
    }
    std::string& pending = found->second.pending;
    char buffer[512];
    bool ended = false;
    while (true) {
        const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
        if (got > 0) {
            pending.append(buffer, static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
    }
    std::size_t lineEnd = 0;
    int requests = 0;
    while ((lineEnd = pending.find('\n')) != std::string::npos) {
        if (pending.compare(0, lineEnd, kShowLine) == 0) {
            ++requests;
        }
        pending.erase(0, lineEnd + 1);
    }
    if (ended || pending.size() > kLongestLine) {
        found->second.notifier.reset();
        clients_.erase(found);
        ::close(fd);
    }
    for (int i = 0; i < requests; ++i) {
        onShow_();
    }
}
