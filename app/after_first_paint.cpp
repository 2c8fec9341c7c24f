#include "app/after_first_paint.h"

#include <QEvent>
#include <QWindow>
#include <utility>

AfterFirstPaint::AfterFirstPaint(QWindow& window, std::chrono::milliseconds longest,
                                 std::function<void()> then)
    : window_(window), then_(std::move(then)) {
    longest_.setSingleShot(true);
    QObject::connect(&longest_, &QTimer::timeout, this, [this] { callOnce(); });
    longest_.start(longest);
    window_.installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    // The window paints its exposure as it handles the event: then runs once that is done.
    if (watched == &window_ && event->type() == QEvent::Expose && window_.isExposed()) {
        window_.removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { callOnce(); });
    }
    return QObject::eventFilter(watched, event);
}

void AfterFirstPaint::callOnce() {
    longest_.stop();
    window_.removeEventFilter(this);
    if (then_) {
        std::exchange(then_, nullptr)();
    }
}
