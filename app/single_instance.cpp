#include "app/single_instance.h"

#include "app/show_request_server.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr char kShowRequest[] = "show\n";  // what ShowRequestServer answers
// A player that has just taken the lock may not be listening yet.
constexpr int kConnectAttempts = 60;
constexpr auto kConnectRetryDelay = std::chrono::milliseconds(50);

bool sendShowRequest(const QByteArray& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
        return false;
    }
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<size_t>(socketPath.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        const auto length = static_cast<ssize_t>(sizeof(kShowRequest) - 1);
        sent = ::send(fd, kShowRequest, sizeof(kShowRequest) - 1, MSG_NOSIGNAL) == length;
    }
    ::close(fd);
    return sent;
}

}  // namespace

QString SingleInstance::runtimeDirectory() {
    const QString fromEnvironment = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::SingleInstance(const QString& runtimeDirectory)
    : lockPath_(QDir(runtimeDirectory).filePath(QStringLiteral("wavelark.lock"))),
      socketPath_(QDir(runtimeDirectory).filePath(QStringLiteral("wavelark.socket"))) {}

SingleInstance::~SingleInstance() {
    server_.reset();
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

bool SingleInstance::acquire() {
    // Close-on-exec: a program the player starts must not keep the lock after the player ends.
    lockFd_ = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        // Without a lock file there is no protection, but the player still runs.
        return true;
    }
    return ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0;
}

bool SingleInstance::askRunningPlayerToShow() const {
    const QByteArray path = QFile::encodeName(socketPath_);
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        if (sendShowRequest(path)) {
            return true;
        }
        std::this_thread::sleep_for(kConnectRetryDelay);
    }
    return false;
}

void SingleInstance::listen(std::function<void()> onShowRequested) {
    server_ = std::make_unique<ShowRequestServer>(socketPath_, std::move(onShowRequested));
}
