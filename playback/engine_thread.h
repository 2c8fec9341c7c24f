#pragma once

#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

#include "playback/engine_bounds.h"
#include "playback/engine_media_device.h"

// The failure of a call that the engine did not answer within its bound.
class EngineNotAnswering : public MediaDeviceError {
public:
    using MediaDeviceError::MediaDeviceError;
};

// One engine device on a thread of its own, which makes it, runs every call into it and destroys
// it, so that the caller waits for the engine only as long as the call's bound. An engine that
// overruns a bound is abandoned, with a line on standard error: its thread is never joined and its
// device never destroyed, as either could wait for ever, and both stay behind for the rest of the
// process.
class EngineThread {
public:
    using Factory = std::function<std::unique_ptr<EngineMediaDevice>()>;
    using Bound = EngineBounds::Bound;

    // Starts making the engine on the thread and returns at once.
    EngineThread(const Factory& makeEngine, const EngineBounds& bounds);
    // Destroys the engine on its thread, waiting up to the destroy bound; an engine that takes
    // longer is abandoned.
    ~EngineThread();
    EngineThread(const EngineThread&) = delete;
    EngineThread& operator=(const EngineThread&) = delete;

    // Runs call on the engine and returns what it returns or throws what it throws. Waits up to
    // the make bound for the engine to be made, and throws the failure that kept it from being
    // made; then waits up to bound for the call. Throws EngineNotAnswering when either wait
    // overruns: name, the call's name, goes into the line on standard error.
    template <class Call>
    std::invoke_result_t<Call&, EngineMediaDevice&> run(const char* name, Bound bound, Call call);

    // Whether the engine is of no further use: it could not be made, or it was abandoned.
    bool lost() const { return lost_; }

private:
    struct Line;

    static void work(const std::shared_ptr<Line>& line, const Factory& makeEngine,
                     std::promise<void> made, std::promise<void> finished);
    // Waits for the engine to be made, as run() says; an overrun is named "start".
    void awaitEngine();
    // Hands job to the thread.
    void post(std::function<void(EngineMediaDevice&)> job);
    // Leaves the thread and its engine behind.
    void abandon();
    // Leaves them behind for the call name that overran bound, says so on standard error and
    // throws EngineNotAnswering.
    [[noreturn]] void abandonUnanswered(const char* name, Bound bound);

    EngineBounds bounds_;
    std::shared_ptr<Line> line_;
    std::shared_future<void> made_;
    std::future<void> finished_;
    std::thread thread_;
    bool lost_ = false;
};

template <class Call>
std::invoke_result_t<Call&, EngineMediaDevice&> EngineThread::run(const char* name, Bound bound,
                                                                  Call call) {
    using Result = std::invoke_result_t<Call&, EngineMediaDevice&>;
    awaitEngine();
    // The task and its answer belong to the job, not to this frame: an abandoned thread may
    // finish it long after the caller has gone on.
    auto task = std::make_shared<std::packaged_task<Result(EngineMediaDevice&)>>(std::move(call));
    std::future<Result> answer = task->get_future();
    post([task](EngineMediaDevice& engine) { (*task)(engine); });
    if (answer.wait_for(bound) != std::future_status::ready) {
        abandonUnanswered(name, bound);
    }
    return answer.get();
}
