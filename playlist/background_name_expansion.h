#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "playlist/added_names.h"
#include "playlist/name_expansion.h"

class Dispatcher;

// Expands names on a thread of its own, one request after the other, and hands each result to
// the dispatcher on the window's thread as an event. The sources are read from that thread too:
// they must not change while it runs.
class BackgroundNameExpansion : public NameExpansion {
public:
    BackgroundNameExpansion(const AddedNameSources& sources, Dispatcher& dispatcher);
    // Ends the request under way at its next folder or piece of a play list, without waiting
    // for the rest.
    ~BackgroundNameExpansion() override;

    void expand(std::vector<std::string> names, Names how, Dispatcher::Kind kind,
                Done done) override;
    void cancel() override;

private:
    struct Request {
        std::vector<std::string> names;
        Names how;
        Dispatcher::Kind kind;
        Done done;
        std::uint64_t generation;
    };

    void work();
    // Hands a result to the window's thread, unless a cancel came after its request.
    void deliver(Request& request, AddedEntries added);

    AddedNameSources sources_;
    Dispatcher& dispatcher_;
    QObject receiver_;  // on the window's thread: results are delivered in its event loop
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    bool ending_ = false;
    // Counts the cancels: a request of an earlier generation is no longer wanted.
    std::atomic<std::uint64_t> generation_{0};
    std::thread worker_;  // last, so that it starts once everything above is there
};
