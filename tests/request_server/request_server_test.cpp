// The server of later starts' requests: whole lines within a limit, and no client, flood or
// shortage of file descriptors that stops it answering.
#include "app/request_server.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kSmallLimit = 16;

class RequestServerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        socketPath = QFile::encodeName(folder_.filePath("socket")).toStdString();
    }

    void TearDown() override {
        for (const int fd : clients_) {
            ::close(fd);
        }
    }

    // A server at the socket path that records what it is asked, and answers each request with
    // the answer to it.
    std::unique_ptr<RequestServer> listen(RequestLimits limits = {}) {
        auto server = std::make_unique<RequestServer>(
            [this](const std::string& request) {
                requests.push_back(request);
                return answerTo(request);
            },
            limits);
        std::string whyNot;
        EXPECT_TRUE(server->listen(socketPath, whyNot)) << whyNot;
        return server;
    }

    sockaddr_un address() const {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
        return address;
    }

    // A non-blocking connection to the socket path, closed when the test ends.
    int connectClient() {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const sockaddr_un to = address();
        EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof(to)), 0)
            << std::strerror(errno);
        clients_.push_back(fd);
        return fd;
    }

    // Sends all bytes, serving the server's events whenever the socket is full. False when the
    // server closed the connection first.
    static bool sendServing(int fd, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t written =
                ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (written > 0) {
                sent += static_cast<std::size_t>(written);
            } else if (errno == EAGAIN) {
                QTest::qWait(1);
            } else {
                return false;
            }
        }
        return true;
    }

    // Whether the server has closed the connection: it reads as ended, serving events meanwhile.
    static bool closedByServer(int fd, int timeoutMs = 2000) {
        return QTest::qWaitFor(
            [fd] {
                char byte;
                const ssize_t received = ::recv(fd, &byte, 1, MSG_DONTWAIT);
                return received == 0 || (received < 0 && errno != EAGAIN);
            },
            timeoutMs);
    }

    static std::string answerTo(const std::string& request) { return "took " + request; }

    // What the server sent until it closed the connection, serving events meanwhile; whether it
    // closed in time.
    static bool receivedUntilClosed(int fd, std::string& received, int timeoutMs = 2000) {
        return QTest::qWaitFor(
            [fd, &received] {
                char bytes[256];
                const ssize_t count = ::recv(fd, bytes, sizeof(bytes), MSG_DONTWAIT);
                if (count > 0) {
                    received.append(bytes, static_cast<std::size_t>(count));
                }
                return count == 0 || (count < 0 && errno != EAGAIN);
            },
            timeoutMs);
    }

    // Whether the answers to the requests have come, in order, serving events meanwhile.
    static bool answered(int fd, const std::vector<std::string>& requests, int timeoutMs = 2000) {
        std::string expected;
        for (const std::string& request : requests) {
            expected += answerTo(request) + "\n";
        }
        std::string received;
        const bool ended = QTest::qWaitFor(
            [&] {
                char bytes[256];
                const ssize_t count = ::recv(fd, bytes, sizeof(bytes), MSG_DONTWAIT);
                if (count > 0) {
                    received.append(bytes, static_cast<std::size_t>(count));
                }
                return received.size() >= expected.size() || count == 0 ||
                       (count < 0 && errno != EAGAIN);
            },
            timeoutMs);
        return ended && received == expected;
    }

    std::string socketPath;
    std::vector<std::string> requests;

private:
    QTemporaryDir folder_;
    std::vector<int> clients_;
};

// What one client sends, piece by piece, before it stops writing.
struct Conversation {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> requests;
};

void PrintTo(const Conversation& conversation, std::ostream* out) {
    *out << conversation.name;
}

class RequestLines : public RequestServerTest, public testing::WithParamInterface<Conversation> {};

TEST_P(RequestLines, AreHandedOnWholeAndWithinTheLimit) {
    const Conversation& conversation = GetParam();
    const auto server = listen({.maxRequestBytes = kSmallLimit});
    const int client = connectClient();
    for (const std::string& piece : conversation.pieces) {
        if (!sendServing(client, piece)) {
            break;
        }
        QTest::qWait(10);
    }
    ::shutdown(client, SHUT_WR);
    std::string answers;
    ASSERT_TRUE(receivedUntilClosed(client, answers));
    EXPECT_EQ(requests, conversation.requests);
    std::string expected;
    for (const std::string& request : conversation.requests) {
        expected += answerTo(request) + "\n";
    }
    EXPECT_EQ(answers, expected);
}

const Conversation kConversations[] = {
    {"OneRequest", {"show\n"}, {"show"}},
    {"ARequestInPieces", {"sh", "o", "w\n"}, {"show"}},
    {"TwoRequestsInOnePiece", {"show\nshow\n"}, {"show", "show"}},
    {"BytesAsTheyCame", {std::string("a\0\xff\r b\n", 7)}, {std::string("a\0\xff\r b", 6)}},
    {"AnUnfinishedRequestAtTheEnd", {"show\nsho"}, {"show"}},
    {"ARequestOfTheLongestLength",
     {std::string(kSmallLimit, 'x') + "\n"},
     {std::string(kSmallLimit, 'x')}},
    {"ARequestOneByteTooLong", {std::string(kSmallLimit + 1, 'x') + "\nshow\n"}, {}},
    {"ARequestTooLongInPieces",
     {"show\n", std::string(kSmallLimit - 2, 'x'), "xxx", "\nshow\n"},
     {"show"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RequestLines, testing::ValuesIn(kConversations),
                         [](const testing::TestParamInfo<Conversation>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RequestServerTest, TakesARequestOfAMebibyteAndDropsAnEndlessOneSoon) {
    const auto server = listen();
    const std::string longest(RequestLimits{}.maxRequestBytes, 'f');
    ASSERT_TRUE(sendServing(connectClient(), longest + "\n"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !requests.empty(); }, 5000));
    EXPECT_EQ(requests.front().size(), longest.size());

    // The server stops reading at the limit, so most of this is never sent.
    const int endless = connectClient();
    EXPECT_FALSE(sendServing(endless, std::string(64 << 20, 'e')));
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(RequestServerTest, ClosesAClientThatSendsNoWholeRequestInTime) {
    const auto server = listen({.requestTimeout = 100ms});
    const int silent = connectClient();
    const int slow = connectClient();
    ASSERT_TRUE(sendServing(slow, "sho"));
    EXPECT_TRUE(closedByServer(silent));
    EXPECT_TRUE(closedByServer(slow));
    EXPECT_TRUE(requests.empty());
}

TEST_F(RequestServerTest, ANewcomerBeyondTheCapPushesOutTheLongestIdle) {
    const auto server = listen({.maxClients = 3});
    const int first = connectClient();
    const int second = connectClient();
    const int third = connectClient();
    QTest::qWait(50);
    // The first has just been heard from, so the second is now the longest idle.
    ASSERT_TRUE(sendServing(first, "a\n"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests.size() == 1; }, 2000));
    const int fourth = connectClient();

    EXPECT_TRUE(closedByServer(second));
    EXPECT_FALSE(closedByServer(first, 100));
    EXPECT_FALSE(closedByServer(third, 100));
    ASSERT_TRUE(sendServing(fourth, "b\n"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return requests.size() == 2; }, 2000));
}

TEST_F(RequestServerTest, ClientsBeyondTheCapWhoseRequestsWaitAreTakenInTurnNotPushedOut) {
    const auto server = listen({.maxClients = 3});
    // All connect and send before the server first looks: every request waits unread.
    std::vector<int> clients;
    std::vector<std::string> sent;
    for (int i = 0; i < 40; ++i) {
        clients.push_back(connectClient());
        sent.push_back("open /music/" + std::to_string(i) + ".mp3");
        ASSERT_TRUE(sendServing(clients.back(), sent.back() + "\n"));
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
        EXPECT_TRUE(answered(clients[i], {sent[i]})) << "client " << i;
        // Answered, it goes, and makes room for the next.
        ::shutdown(clients[i], SHUT_WR);
    }
    std::sort(requests.begin(), requests.end());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(requests, sent);
}

TEST_F(RequestServerTest, AtTheCapARequestHalfArrivedHoldsItsPlaceAndOnlyTheIdleGiveWay) {
    const auto server = listen({.maxClients = 2});
    const int halfway = connectClient();
    ASSERT_TRUE(sendServing(halfway, "sh"));
    const int idle = connectClient();
    QTest::qWait(50);
    const int second = connectClient();
    ASSERT_TRUE(sendServing(second, "show\n"));
    // The idle client makes room; the one whose request is arriving keeps its place.
    EXPECT_TRUE(closedByServer(idle));
    EXPECT_TRUE(answered(second, {"show"}));
    const int third = connectClient();
    ASSERT_TRUE(sendServing(third, "add /x\n"));
    // Now only the answered client is idle, and it gives way.
    EXPECT_TRUE(closedByServer(second));
    EXPECT_TRUE(answered(third, {"add /x"}));
    ASSERT_TRUE(sendServing(halfway, "ow\n"));
    EXPECT_TRUE(answered(halfway, {"show"}));
    EXPECT_EQ(requests, (std::vector<std::string>{"show", "add /x", "show"}));
}

TEST_F(RequestServerTest, AClientThatLetsItsAnswersPileUpUnreadIsClosed) {
    const auto server = listen();
    const int client = connectClient();
    int bufferBytes = 4096;
    ::setsockopt(client, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof(bufferBytes));
    std::string flood;
    for (int i = 0; i < 200'000; ++i) {
        flood += "show\n";
    }
    // The server stops reading once it closes the client, so not all of it may go.
    sendServing(client, flood);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !requests.empty(); }, 2000));
    EXPECT_LT(requests.size(), 200'000u);
    const int next = connectClient();
    ASSERT_TRUE(sendServing(next, "show\n"));
    EXPECT_TRUE(answered(next, {"show"}));
}

// Runs out of file descriptors while it lasts, as a process at its limit does: every number below
// the limit is in use, so that closing any one frees one.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        int highest = 0;
        for (const QString& name : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System)) {
            highest = std::max(highest, name.toInt());
        }
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(highest) + 1;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
            fillers_.push_back(fd);
        }
    }
    ~NoFreeDescriptors() {
        for (const int fd : fillers_) {
            ::close(fd);
        }
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }

private:
    rlimit saved_{};
    std::vector<int> fillers_;
};

TEST_F(RequestServerTest, WithoutDescriptorsWaitingConnectionsAreTurnedAwayNotLeftToSpin) {
    const auto server = listen();
    const std::vector<int> waiting = {connectClient(), connectClient(), connectClient()};
    {
        const NoFreeDescriptors shortage;
        for (const int client : waiting) {
            EXPECT_TRUE(closedByServer(client));
        }
    }
    ASSERT_TRUE(sendServing(connectClient(), "show\n"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return requests.size() == 1; }, 2000));
}

TEST_F(RequestServerTest, WithoutDescriptorsTheLongestIdleClientGivesWay) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers' check of a member call needs a free descriptor itself";
#endif
    const auto server = listen();
    const int idle = connectClient();
    const int later = connectClient();
    QTest::qWait(50);
    const int newcomer = connectClient();
    const NoFreeDescriptors shortage;
    EXPECT_TRUE(closedByServer(idle));
    EXPECT_FALSE(closedByServer(later, 100));
    ASSERT_TRUE(sendServing(newcomer, "show\n"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return requests.size() == 1; }, 2000));
}

TEST_F(RequestServerTest, ReplacesAStaleSocketAndOpensItToTheUserAlone) {
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un to = address();
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&to), sizeof(to)), 0);
    ::close(stale);

    const auto server = listen();
    struct stat status {};
    ASSERT_EQ(::lstat(socketPath.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_TRUE(sendServing(connectClient(), "show\n"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return requests.size() == 1; }, 2000));
}

TEST_F(RequestServerTest, RemovesOnlyItsOwnSocketWhenItEnds) {
    auto server = listen();
    server.reset();
    EXPECT_NE(::access(socketPath.c_str(), F_OK), 0) << "its socket was left behind";

    server = listen();
    // Another server has taken the place since: its socket stays.
    ::unlink(socketPath.c_str());
    const int other = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un to = address();
    ASSERT_EQ(::bind(other, reinterpret_cast<const sockaddr*>(&to), sizeof(to)), 0);
    server.reset();
    EXPECT_EQ(::access(socketPath.c_str(), F_OK), 0) << "another's socket was removed";
    ::close(other);
}

TEST_F(RequestServerTest, CannotListenWhereNoSocketOfTheUsersMayBe) {
    struct Place {
        const char* name;
        std::string path;
        bool planted;
    };
    const std::string folder = socketPath.substr(0, socketPath.rfind('/'));
    const Place places[] = {
        {"a regular file", socketPath, true},
        {"a path too long for an address", folder + "/" + std::string(120, 'p'), false},
        {"a missing folder", folder + "/missing/socket", false},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        if (place.planted) {
            QFile file(QFile::decodeName(place.path.c_str()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        RequestServer server([](const std::string&) { return std::string(); });
        std::string whyNot;
        EXPECT_FALSE(server.listen(place.path, whyNot));
        EXPECT_FALSE(whyNot.empty());
        if (place.planted) {
            QFile file(QFile::decodeName(place.path.c_str()));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "mine");
        }
    }
}

}  // namespace
