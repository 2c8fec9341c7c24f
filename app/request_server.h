#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

// How much a request server takes from its clients.
struct RequestLimits {
    // The longest request, without its line end: room for a request that carries many file names.
    std::size_t maxRequestBytes = 1 << 20;
    // Clients held at once; one more pushes out the client that has been idle longest.
    std::size_t maxClients = 32;
    // How long a client may take over a whole request before it is closed.
    std::chrono::milliseconds requestTimeout{5000};
};

// Listens on a local socket for the requests of later starts: each a line of bytes ended by "\n",
// handed on without its line end. It outlasts whatever connects: slow, silent and surplus clients
// are closed, a client whose request outgrows the limit is dropped after reading no more than
// that, and running out of file descriptors costs a connection, never the listening socket.
class RequestServer {
public:
    RequestServer(std::function<void(const std::string&)> onRequest, RequestLimits limits = {});
    ~RequestServer();
    RequestServer(const RequestServer&) = delete;
    RequestServer& operator=(const RequestServer&) = delete;

    // Listens at path with a socket open to this user alone. Only for the holder of the instance
    // lock: a socket of this user's already at path is then one left by a player that was killed,
    // and is replaced. False with the reason in whyNot when it cannot listen.
    bool listen(const std::string& path, std::string& whyNot);

private:
    struct Client;
    using Clients = std::list<Client>;

    void acceptPending();
    bool connectionWaiting() const;
    bool makeRoomForOneMore();
    void admit(int fd);
    void read(Clients::iterator client);
    void drop(Clients::iterator client);
    void armDeadline();

    std::function<void(const std::string&)> onRequest_;
    RequestLimits limits_;
    std::string path_;
    // The socket file made for us, so that only it is removed at the end.
    dev_t socketDevice_ = 0;
    ino_t socketInode_ = 0;
    int listenFd_ = -1;
    // Kept open to be given up when descriptors run out, so that a waiting connection can still
    // be taken off the queue and closed instead of waking the server again and again.
    int reserveFd_ = -1;
    std::unique_ptr<QSocketNotifier> listenNotifier_;
    std::unique_ptr<QTimer> resumeTimer_;
    std::unique_ptr<QTimer> deadlineTimer_;
    // In order of their deadlines: the front one has been idle longest.
    Clients clients_;
    std::vector<char> chunk_;
};
