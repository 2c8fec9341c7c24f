#include "app/session_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the signal handler, which can reach nothing else.
volatile std::sig_atomic_t wakeFd = -1;

void setHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

SessionEnd::SessionEnd() {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_[0] = pipe_[1] = -1;
        return;
    }
    wakeFd = pipe_[1];
    setHandler(&SessionEnd::onSignal);
}

SessionEnd::~SessionEnd() {
    if (pipe_[0] < 0) {
        return;
    }
    // What is left of the process after this is its exit, the playlist saved: a signal that comes
    // now must not turn that into a death by signal.
    setHandler(SIG_IGN);
    wakeFd = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

std::unique_ptr<QSocketNotifier> SessionEnd::closeWith(std::function<void()> close) const {
    if (pipe_[0] < 0) {
        return nullptr;
    }
    auto notifier = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated,
                     [readFd = pipe_[0], close = std::move(close)] {
                         char drained[64];
                         while (::read(readFd, drained, sizeof(drained)) > 0) {
                         }
                         close();
                     });
    return notifier;
}

void SessionEnd::onSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up: the byte may be lost.
    [[maybe_unused]] const ssize_t written = ::write(wakeFd, &byte, 1);
    errno = savedErrno;
}
