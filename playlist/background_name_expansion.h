#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "playlist/added_names.h"
#include "playlist/name_expansion.h"

class Dispatcher;

// Expands names on a thread of its own, one request after the other, and hands each result to
// the dispatcher on the window's thread as an event: in its event loop, or at once in finish().
// The sources are read from that thread too: they must not change while it runs.
class BackgroundNameExpansion : public NameExpansion {
public:
    BackgroundNameExpansion(const AddedNameSources& sources, Dispatcher& dispatcher);
    // Ends the request under way at its next folder or piece of a play list, without waiting
    // for the rest.
    ~BackgroundNameExpansion() override;

    void expand(std::vector<std::string> names, Names how, Dispatcher::Kind kind,
                Done done) override;
    // Waits on the window's thread, never past the bound, for the request under way and those
    // queued behind it, and dispatches each result as it comes.
    void finish(std::chrono::milliseconds bound) override;
    void cancel() override;

private:
    struct Request {
        std::vector<std::string> names;
        Names how;
        Dispatcher::Kind kind;
        Done done;
        std::uint64_t generation;
    };
    struct Result {
        Done done;
        AddedEntries added;
        Dispatcher::Kind kind = Dispatcher::Kind::Event;
        std::uint64_t generation = 0;
    };

    void work();
    // Dispatches the results that are ready, in order, on the window's thread, but none whose
    // request a cancel came after.
    void deliverReady();

    AddedNameSources sources_;
    Dispatcher& dispatcher_;
    QObject receiver_;  // on the window's thread: results are delivered in its event loop
    std::mutex mutex_;
    std::condition_variable wake_;
    // Told when a result is ready or the worker has nothing left to do.
    std::condition_variable answered_;
    std::deque<Request> requests_;
    std::deque<Result> results_;
    bool working_ = false;  // a request has left the queue and its result is not ready yet
    bool ending_ = false;
    // Counts the cancels: a request of an earlier generation is no longer wanted.
    std::atomic<std::uint64_t> generation_{0};
    std::thread worker_;  // last, so that it starts once everything above is there
};
