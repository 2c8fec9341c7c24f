#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QWindow;

// Calls then once, as soon as the window's first exposure has been painted, or after longest when
// the window is not exposed by then (a window mapped on a workspace out of sight): work that the
// window's first picture need not wait for, and that must not wait for ever either.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWindow& window, std::chrono::milliseconds longest, std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void callOnce();

    QWindow& window_;
    std::function<void()> then_;
    QTimer longest_;
};
