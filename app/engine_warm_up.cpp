#include "app/engine_warm_up.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

EngineWarmUp::EngineWarmUp(std::function<void()> begin) : begin_(std::move(begin)) {
    QCoreApplication::instance()->installEventFilter(this);
}

EngineWarmUp::~EngineWarmUp() {
    stopWatching();
}

void EngineWarmUp::stopWatching() {
    if (watching_) {
        QCoreApplication::instance()->removeEventFilter(this);
        watching_ = false;
    }
}

bool EngineWarmUp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::KeyPress ||
        event->type() == QEvent::MouseButtonPress) {
        stopWatching();
        begin_();
    }
    return QObject::eventFilter(watched, event);
}
