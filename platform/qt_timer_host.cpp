#include "platform/qt_timer_host.h"

#include <QTimer>

#include "ui/dispatcher.h"

QtTimerHost::QtTimerHost(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

QtTimerHost::~QtTimerHost() = default;

void QtTimerHost::start(Timer& timer) {
    auto& qtTimer = timers_[&timer];
    if (!qtTimer) {
        qtTimer = std::make_unique<QTimer>();
        qtTimer->setTimerType(Qt::CoarseTimer);
        QObject::connect(qtTimer.get(), &QTimer::timeout,
                         [this, &timer] { dispatcher_.dispatch([&timer] { timer.fire(); }); });
    }
    // Timer calls start only for a timer that was off, so this never restarts a running period.
    qtTimer->start(timer.interval());
}

void QtTimerHost::stop(Timer& timer) {
    const auto found = timers_.find(&timer);
    if (found != timers_.end()) {
        found->second->stop();
    }
}
