/*
 * Moves name expansion off the window's thread and brings the answers back in order. expand queues
 * a request, the worker in work() expands it and queues a result, and deliverReady passes results
 * to the dispatcher, called either from the event loop or from finish. One mutex guards both
 * queues and the two flags. Each request carries the generation it was made in; raising the
 * counter stops the work under way and voids its result.
 */
#include "playlist/background_name_expansion.h"

#include <QMetaObject>
#include <utility>

#include "ui/dispatcher.h"

BackgroundNameExpansion::BackgroundNameExpansion(const AddedNameSources& sources,
                                                 Dispatcher& dispatcher)
    : sources_(sources), dispatcher_(dispatcher), worker_([this] { work(); }) {}

BackgroundNameExpansion::~BackgroundNameExpansion() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
        requests_.clear();
        results_.clear();
    }
    // Makes keepGoing false for the request under way, so the join below need not wait for a whole
    // folder tree.
    ++generation_;
    wake_.notify_one();
    worker_.join();
}

void BackgroundNameExpansion::expand(std::vector<std::string> names, Names how,
                                     Dispatcher::Kind kind, Done done) {
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back({std::move(names), how, kind, std::move(done), generation_.load()});
    }
    wake_.notify_one();
}

void BackgroundNameExpansion::finish(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        bool allAnswered = false;
        {
            std::unique_lock lock(mutex_);
            answered_.wait_until(lock, deadline, [this] {
                return !results_.empty() || (requests_.empty() && !working_);
            });
            // Read before the delivery and under the same lock as the wait. When true, every
            // result is already queued, so the next call hands out the last of them; requests
            // added by those callbacks are not waited for.
            allAnswered = requests_.empty() && !working_;
        }
        deliverReady();
        if (allAnswered || std::chrono::steady_clock::now() >= deadline) {
            return;
        }
    }
}

void BackgroundNameExpansion::cancel() {
    const std::lock_guard lock(mutex_);
    requests_.clear();
    results_.clear();
    ++generation_;
}

void BackgroundNameExpansion::work() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || !requests_.empty(); });
            if (ending_) {
                return;
            }
            request = std::move(requests_.front());
            requests_.pop_front();
            working_ = true;
        }
        // A copy for each request, whose keepGoing is tied to that request's generation.
        AddedNameSources sources = sources_;
        sources.keepGoing = [this, generation = request.generation] {
            return generation_.load() == generation;
        };
        AddedEntries added = expandedNames(std::move(request.names), request.how, sources);
        {
            const std::lock_guard lock(mutex_);
            // Cleared under the same lock that queues the result, so finish cannot see an idle
            // worker while a wanted result is still missing.
            working_ = false;
            if (generation_.load() == request.generation) {
                results_.push_back(
                    {std::move(request.done), std::move(added), request.kind, request.generation});
            }
        }
        answered_.notify_all();
        // If finish has already taken the result, this later call finds the queue empty and does
        // nothing.
        QMetaObject::invokeMethod(
            &receiver_, [this] { deliverReady(); }, Qt::QueuedConnection);
    }
}

void BackgroundNameExpansion::deliverReady() {
    for (;;) {
        Result result;
        {
            const std::lock_guard lock(mutex_);
            if (results_.empty()) {
                return;
            }
            // Taken out and the lock released before the dispatch, so a callback may call expand
            // or cancel without deadlock.
            result = std::move(results_.front());
            results_.pop_front();
        }
        // A cancel that came while an earlier result was dispatched drops this one too.
        if (generation_.load() == result.generation) {
            dispatcher_.dispatch([&] { result.done(std::move(result.added)); }, result.kind);
        }
    }
}
