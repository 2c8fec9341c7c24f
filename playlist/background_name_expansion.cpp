#include "playlist/background_name_expansion.h"

#include <QMetaObject>
#include <memory>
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
    }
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

void BackgroundNameExpansion::cancel() {
    const std::lock_guard lock(mutex_);
    requests_.clear();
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
        }
        AddedNameSources sources = sources_;
        sources.keepGoing = [this, generation = request.generation] {
            return generation_.load() == generation;
        };
        deliver(request, expandedNames(std::move(request.names), request.how, sources));
    }
}

void BackgroundNameExpansion::deliver(Request& request, AddedEntries added) {
    if (generation_.load() != request.generation) {
        return;
    }
    // Held by a shared pointer: the queued call is copied, and the result may be large.
    auto result =
        std::make_shared<std::pair<Done, AddedEntries>>(std::move(request.done), std::move(added));
    QMetaObject::invokeMethod(
        &receiver_,
        [this, result, kind = request.kind, generation = request.generation] {
            if (generation_.load() == generation) {
                dispatcher_.dispatch([&] { result->first(std::move(result->second)); }, kind);
            }
        },
        Qt::QueuedConnection);
}
