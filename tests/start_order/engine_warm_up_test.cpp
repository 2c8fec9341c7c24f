#include "app/engine_warm_up.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

std::unique_ptr<QEvent> enter() {
    return std::make_unique<QEnterEvent>(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
}
std::unique_ptr<QEvent> mouseMove() {
    return std::make_unique<QMouseEvent>(QEvent::MouseMove, QPointF(6, 5), QPointF(6, 5),
                                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
}
std::unique_ptr<QEvent> keyPress() {
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
}
std::unique_ptr<QEvent> mousePress() {
    return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
}
std::unique_ptr<QEvent> plain(QEvent::Type type) {
    return std::make_unique<QEvent>(type);
}

TEST(EngineWarmUp, BeginsOnceAtThePointerMovingOrAPressAndNotAtActivation) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<QEvent>()> event;
        bool begins;
    } cases[] = {
        {"pointer moves", mouseMove, true},
        // As a window mapped under a resting pointer gets it.
        {"pointer crosses in", enter, false},
        {"key press", keyPress, true},
        {"mouse press", mousePress, true},
        {"window activated", [] { return plain(QEvent::WindowActivate); }, false},
        {"focus in", [] { return plain(QEvent::FocusIn); }, false},
        {"pointer leaves", [] { return plain(QEvent::Leave); }, false},
    };
    QWidget window;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int begun = 0;
        const EngineWarmUp warmUp([&] { ++begun; });
        QApplication::sendEvent(&window, c.event().get());
        EXPECT_EQ(begun, c.begins ? 1 : 0);
        // Whatever the user does next, the engine is begun no more than once.
        for (const auto& next : cases) {
            QApplication::sendEvent(&window, next.event().get());
        }
        EXPECT_EQ(begun, 1);
    }
}

}  // namespace
