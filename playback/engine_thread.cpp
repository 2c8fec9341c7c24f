#include "playback/engine_thread.h"

#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>

namespace {

constexpr char kNotAnsweringText[] = "The media engine did not answer";

}  // namespace

// What the caller and the thread share; the thread keeps it alive after the caller has gone.
struct EngineThread::Line {
    std::mutex mutex;
    std::condition_variable changed;
    // The job handed to the thread, empty while there is none.
    std::function<void(EngineMediaDevice&)> job;
    // The caller is done with the engine: the thread ends once the job in hand is done.
    bool closing = false;
    // The caller gave the engine up: the thread leaves it as it is, since destroying it could
    // wait for ever as well.
    bool abandoned = false;
};

EngineThread::EngineThread(const Factory& makeEngine, const EngineBounds& bounds)
    : bounds_(bounds), line_(std::make_shared<Line>()) {
    std::promise<void> made;
    std::promise<void> finished;
    made_ = made.get_future().share();
    finished_ = finished.get_future();
    thread_ =
        std::thread(&EngineThread::work, line_, makeEngine, std::move(made), std::move(finished));
}

EngineThread::~EngineThread() {
    if (!thread_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(line_->mutex);
        line_->closing = true;
    }
    line_->changed.notify_one();
    if (finished_.wait_for(bounds_.destroy) == std::future_status::ready) {
        thread_.join();
        return;
    }
    abandon();
    std::fprintf(stderr, "wavelark: the media engine did not close within %lld ms; leaving it\n",
                 static_cast<long long>(bounds_.destroy.count()));
}

void EngineThread::work(const std::shared_ptr<Line>& line, const Factory& makeEngine,
                        std::promise<void> made, std::promise<void> finished) {
    std::unique_ptr<EngineMediaDevice> engine;
    try {
        engine = makeEngine();
        made.set_value();
    } catch (...) {
        made.set_exception(std::current_exception());
    }
    while (engine) {
        std::function<void(EngineMediaDevice&)> job;
        {
            std::unique_lock lock(line->mutex);
            line->changed.wait(lock, [&] { return line->job || line->closing; });
            if (!line->job) {
                if (line->abandoned) {
                    // Left behind on purpose, for the reason above.
                    static_cast<void>(engine.release());
                }
                break;
            }
            job = std::exchange(line->job, nullptr);
        }
        job(*engine);
    }
    engine.reset();
    finished.set_value();
}

void EngineThread::awaitEngine() {
    if (made_.wait_for(bounds_.make) != std::future_status::ready) {
        abandonUnanswered("start", bounds_.make);
    }
    try {
        made_.get();
    } catch (...) {
        lost_ = true;
        throw;
    }
}

void EngineThread::post(std::function<void(EngineMediaDevice&)> job) {
    {
        const std::lock_guard lock(line_->mutex);
        line_->job = std::move(job);
    }
    line_->changed.notify_one();
}

void EngineThread::abandon() {
    {
        const std::lock_guard lock(line_->mutex);
        line_->closing = true;
        line_->abandoned = true;
    }
    line_->changed.notify_one();
    thread_.detach();
    lost_ = true;
}

void EngineThread::abandonUnanswered(const char* name, Bound bound) {
    abandon();
    std::fprintf(stderr,
                 "wavelark: the media engine did not answer (%s) within %lld ms; starting a new "
                 "one\n",
                 name, static_cast<long long>(bound.count()));
    throw EngineNotAnswering(kNotAnsweringText);
}
