#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// The end of the desktop session closes the player as its own close does, so that the playlist is
// saved: a logout sends SIGTERM, a terminal SIGHUP or SIGINT. The signals are caught from the
// moment a start knows it is the player until its very end, so that none ends it unsaved: one
// that comes before the event loop runs closes the player once it does, and one that comes while
// the player is closing changes nothing. A signal only wakes the event loop through a pipe; the
// close runs there, like any other event. One instance at a time.
class SessionEnd {
public:
    // Catches the signals until it is destroyed, and ignores them from then on, as the process
    // ends; needs no application object. Without a pipe for
    // them, which only a process out of descriptors lacks, the signals keep their own effect.
    SessionEnd();
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // Calls close from the event loop for the signals caught, those caught before included, for
    // as long as the notifier returned lives; it must go before the application object does.
    [[nodiscard]] std::unique_ptr<QSocketNotifier> closeWith(std::function<void()> close) const;

private:
    static void onSignal(int signal);

    int pipe_[2] = {-1, -1};
};
