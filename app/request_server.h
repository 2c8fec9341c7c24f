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
    // Clients held at once. One more pushes out the client that has been idle longest; while none
    // is idle, because every one has a request arriving or waiting, the others wait their turn.
    std::size_t maxClients = 32;
    // How long a client may take over a whole request before it is closed.
    std::chrono::milliseconds requestTimeout{5000};
};

// Listens on a local socket for the requests of later starts: each a line of bytes ended by "\n",
// handed on without its line end, and answered on the same connection by the line, again ended by
// "\n", that the handler returns once it has taken the request. It outlasts whatever connects:
// slow, silent and surplus idle clients are closed, a client whose request outgrows the limit is
// dropped after reading no more than that, and running out of file descriptors costs an idle client
// or, when there is none to close and none to wait for, a connection, never the listening socket.
// A client whose request has begun to arrive is never closed to make room.
class RequestServer {
public:
    // Takes a request and returns the answer to it, without its line end.
    using Handler = std::function<std::string(const std::string& request)>;

    explicit RequestServer(Handler onRequest, RequestLimits limits = {});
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
    bool pushOutAnIdleClient();
    void waitForRoom();
    void admit(int fd);
    void read(Clients::iterator client);
    bool answer(Clients::iterator client, const std::string& text);
    void drop(Clients::iterator client);
    void armDeadline();

    Handler onRequest_;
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
    // Accepting has stopped until a client leaves, for want of room.
    bool waitingForRoom_ = false;
    // In order of their deadlines: the front one has been idle longest.
    Clients clients_;
    std::vector<char> chunk_;
};
