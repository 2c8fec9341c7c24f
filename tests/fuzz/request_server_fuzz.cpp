// The server's reading of its connections: whatever several clients send, split and joined at
// any byte and interleaved, each request reaches the handler whole, once, within the limit, and
// each client is answered once for each of its requests; a client whose request is arriving is
// never pushed out to make room for another, so that none is lost once all of them have finished.
//
// The input is a script of steps. A step's first byte names a client (its low three bits) and
// how many of the bytes that follow it sends (the rest, 0 to 30); 31 instead lets the server take
// what has come so far.
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/request_server.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::size_t kClients = 8;
// Fewer than the clients, so that some wait their turn or push out an idle one.
constexpr RequestLimits kLimits{
    .maxRequestBytes = 24, .maxClients = 3, .requestTimeout = std::chrono::minutes(1)};
constexpr unsigned kServe = 31;
const std::string kAnswer = "ok";

// The application object the server's notifiers need, and a private folder for its socket.
struct Stage {
    Stage() {
        char folderName[] = "/tmp/request-server-fuzz-XXXXXX";
        require(::mkdtemp(folderName) != nullptr, "no temporary folder");
        folder = folderName;
        socketPath = folder + "/socket";
    }
    ~Stage() { ::rmdir(folder.c_str()); }

    int argc = 1;
    char name[5] = "fuzz";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
    std::string folder;
    std::string socketPath;
};

struct Client {
    int fd = -1;
    // Every byte the client managed to send.
    std::string sent;
    std::string received;
    bool ended = false;
};

int connectTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    require(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0,
            "cannot connect to the server");
    return fd;
}

// The requests the server must take from what a client sent: its whole lines, up to one that is
// too long, after which it is dropped.
std::vector<std::string> requestsIn(const std::string& sent) {
    std::vector<std::string> requests;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = sent.find('\n', begin);
        const std::size_t length = (end == std::string::npos ? sent.size() : end) - begin;
        if (length > kLimits.maxRequestBytes || end == std::string::npos) {
            return requests;
        }
        requests.push_back(sent.substr(begin, length));
        begin = end + 1;
    }
}

// Reads what the server sent the client; whether it has closed the connection.
bool readAnswers(Client& client) {
    char bytes[256];
    for (;;) {
        const ssize_t count = ::recv(client.fd, bytes, sizeof(bytes), MSG_DONTWAIT);
        if (count > 0) {
            client.received.append(bytes, static_cast<std::size_t>(count));
            continue;
        }
        return count == 0 || errno != EAGAIN;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stage stage;
    std::vector<std::string> taken;
    auto server = std::make_unique<RequestServer>(
        [&taken](const std::string& request) {
            require(request.size() <= kLimits.maxRequestBytes, "a request over the limit");
            require(request.find('\n') == std::string::npos, "a request with a line end");
            taken.push_back(request);
            return kAnswer;
        },
        kLimits);
    std::string whyNot;
    require(server->listen(stage.socketPath, whyNot), "the server cannot listen");

    std::array<Client, kClients> clients;
    for (std::size_t at = 0; at < size;) {
        const unsigned step = data[at++];
        const unsigned count = step >> 3;
        if (count == kServe) {
            QCoreApplication::processEvents();
            continue;
        }
        Client& client = clients[step & 7];
        const std::size_t length = std::min<std::size_t>(count, size - at);
        if (client.fd < 0) {
            client.fd = connectTo(stage.socketPath);
        }
        const ssize_t written = ::send(client.fd, data + at, length, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0) {
            client.sent.append(reinterpret_cast<const char*>(data + at),
                               static_cast<std::size_t>(written));
        }
        at += length;
    }
    // Every client finishes; the server takes what each sent and closes it.
    for (Client& client : clients) {
        if (client.fd >= 0) {
            ::shutdown(client.fd, SHUT_WR);
        }
    }
    QElapsedTimer elapsed;
    elapsed.start();
    bool allEnded = false;
    while (!allEnded && elapsed.elapsed() < 5000) {
        QCoreApplication::processEvents();
        allEnded = true;
        for (Client& client : clients) {
            client.ended = client.ended || client.fd < 0 || readAnswers(client);
            allEnded = allEnded && client.ended;
        }
    }
    require(allEnded, "a client was never served to its end");

    std::vector<std::string> expected;
    for (const Client& client : clients) {
        const std::vector<std::string> requests = requestsIn(client.sent);
        std::string answers;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            answers += kAnswer + "\n";
        }
        require(client.received == answers, "a client was not answered once for each request");
        expected.insert(expected.end(), requests.begin(), requests.end());
        if (client.fd >= 0) {
            ::close(client.fd);
        }
    }
    std::sort(expected.begin(), expected.end());
    std::sort(taken.begin(), taken.end());
    require(taken == expected, "the requests taken are not the ones the clients sent");
    server.reset();
    // Outside an event loop, what the server left to be deleted later is deleted only here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
