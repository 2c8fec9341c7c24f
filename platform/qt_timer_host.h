#pragma once

#include <QObject>
#include <map>
#include <memory>

#include "platform/timer.h"

class Dispatcher;
class QTimer;

// Runs the player's timers on the Qt event loop; each tick enters the player through the
// dispatcher. Modal dialogs and menus run the loop too, so ticks go on while they are open.
class QtTimerHost : public TimerHost {
public:
    explicit QtTimerHost(Dispatcher& dispatcher);
    ~QtTimerHost() override;

    void start(Timer& timer) override;
    void stop(Timer& timer) override;

private:
    Dispatcher& dispatcher_;
    std::map<Timer*, std::unique_ptr<QTimer>> timers_;
};
