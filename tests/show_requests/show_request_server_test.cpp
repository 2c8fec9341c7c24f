// The running player's socket for later starts, with real clients.
#include "app/show_request_server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <string>

namespace {

class ShowRequests : public testing::Test {
protected:
    QTemporaryDir folder;
    const QString socketPath = QDir(folder.path()).filePath("wavelark.socket");
    int shown = 0;

    sockaddr_un address() const {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        return address;
    }
    // A client connected to the socket; -1 when it could not connect.
    int connectClient() const {
        const sockaddr_un address = this->address();
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    static void send(int fd, const std::string& text) {
        ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(text.size()));
    }
    // Whether the server has ended the client's connection, within the time.
    static bool endedByServer(int fd) {
        return QTest::qWaitFor(
            [fd] {
                char byte = 0;
                return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
            },
            2000);
    }
};

TEST_F(ShowRequests, EveryShowLineShowsThePlayerHoweverItArrives) {
    ShowRequestServer server(socketPath, [this] { ++shown; });
    ASSERT_TRUE(server.listening());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(socketPath).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600) << "only the user may reach the player";

    const int first = connectClient();
    ASSERT_GE(first, 0);
    send(first, "sh");
    QTest::qWait(50);
    EXPECT_EQ(shown, 0) << "half a line is no request";
    send(first, "ow\nshow\nplay\n");
    EXPECT_TRUE(QTest::qWaitFor([this] { return shown == 2; }, 2000));

    const int second = connectClient();
    send(second, "show\n");
    ::close(second);
    EXPECT_TRUE(QTest::qWaitFor([this] { return shown == 3; }, 2000));
    ::close(first);
}

TEST_F(ShowRequests, AClientThatSendsNoLineEndIsCutOffAndOthersAreStillHeard) {
    ShowRequestServer server(socketPath, [this] { ++shown; });
    const int flooding = connectClient();
    ASSERT_GE(flooding, 0);
    send(flooding, std::string(4096, 's'));
    EXPECT_TRUE(endedByServer(flooding));
    ::close(flooding);

    const int later = connectClient();
    send(later, "show\n");
    EXPECT_TRUE(QTest::qWaitFor([this] { return shown == 1; }, 2000));
    ::close(later);
}

TEST_F(ShowRequests, TheSocketGoesWithTheServerAndAStaleOneOfAKilledPlayerIsReplaced) {
    {
        ShowRequestServer ended(socketPath, [] {});
    }
    EXPECT_FALSE(QFile::exists(socketPath));

    // A killed player leaves its bound socket behind.
    const sockaddr_un address = this->address();
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(stale);
    ASSERT_TRUE(QFile::exists(socketPath));

    ShowRequestServer server(socketPath, [this] { ++shown; });
    EXPECT_TRUE(server.listening());
    const int client = connectClient();
    send(client, "show\n");
    EXPECT_TRUE(QTest::qWaitFor([this] { return shown == 1; }, 2000));
    ::close(client);
}

}  // namespace
