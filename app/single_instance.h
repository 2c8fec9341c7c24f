#pragma once

#include <sys/file.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RequestServer;

// Makes sure only one player runs for a user. The running player holds an advisory lock on a file
// in the user's private runtime folder, which the kernel releases however the process ends, and
// listens on a local socket beside it; a second start hands it the files it was given, or asks it
// to show itself, and ends once the player has answered that it took them. Whatever keeps it from
// guarding the instance or from being found is said once on standard error.
class SingleInstance {
public:
    // What the running player does for a later start.
    struct LaterStart {
        // Show the main window.
        std::function<void()> show;
        // Append the names, play the first line appended and show the main window.
        std::function<void(const std::vector<std::string>& names)> open;
        // Append the names: more of the names of the open before.
        std::function<void(const std::vector<std::string>& names)> add;
    };

    // What became of a hand-over.
    enum class HandOver {
        // The running player took the names, or the request to show itself.
        kTaken,
        // No player listens any more, and this start has taken the instance lock: it is the
        // player now, and keeps its names for itself.
        kNoPlayer,
        // The running player could not be reached, refused or did not answer in time; the reason
        // is said on standard error.
        kFailed,
    };

    // The advisory lock call, as ::flock: tests put in one that fails as some file systems do.
    using LockCall = int (*)(int fd, int operation);

    explicit SingleInstance(LockCall lockCall = ::flock);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the instance lock; false when another player holds it. Without a private folder, a
    // lock file or a lock (a file system may not offer one) the player runs unguarded, and this
    // is true.
    bool acquire();
    // Hands the running player the names to open, or asks it to show its main window when there
    // are none; call when acquire() was false. A connection that ends before the player has
    // answered every request is made again for the requests left; a player that has gone since
    // gives this start the lock.
    HandOver handOver(const std::vector<std::string>& names);
    // Starts answering the requests of later starts; call after acquire().
    void listen(LaterStart laterStart);
    // Stops answering later starts but keeps the lock, for a player that has begun to close: a
    // start from now on waits, and becomes the next player once this one has let go of the lock.
    void stopListening();
    // Stops answering later starts and gives up the lock, for a player on its way out: a start
    // from now on finds no player and becomes the next one, however long this one still takes.
    void release();

private:
    // Empty when there is no private runtime folder.
    std::string folder_;
    LockCall lockCall_;
    int lockFd_ = -1;
    std::unique_ptr<RequestServer> server_;
};
