#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// The end of the desktop session closes the player as its own close does, so that the playlist is
// saved: a logout sends SIGTERM, a terminal SIGHUP or SIGINT. The signal only wakes the event loop
// through a pipe; the close runs there, like any other event. One instance at a time.
class SessionEnd {
public:
    explicit SessionEnd(std::function<void()> close);
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    static void onSignal(int signal);

    std::function<void()> close_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};
