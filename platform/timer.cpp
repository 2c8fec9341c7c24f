#include "platform/timer.h"

#include <utility>

Timer::Timer(TimerHost& host, std::function<void()> onTimer)
    : host_(host), onTimer_(std::move(onTimer)) {}

Timer::~Timer() {
    if (enabled_) {
        host_.stop(*this);
    }
}

void Timer::setEnabled(bool on) {
    if (on == enabled_) {
        return;
    }
    enabled_ = on;
    if (on) {
        host_.start(*this);
    } else {
        host_.stop(*this);
    }
}

void Timer::fire() {
    if (enabled_) {
        onTimer_();
    }
}
