#include "app/after_first_paint.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <chrono>

namespace {

using std::chrono::milliseconds;

constexpr int kPatienceMs = 5000;
// Far longer than any test runs, so that only the window's exposure can call.
constexpr milliseconds kNever{600'000};

TEST(AfterFirstPaint, CallsOnceTheWindowHasPaintedAndNeverAgain) {
    QWidget window;
    window.resize(100, 80);
    window.winId();
    int called = 0;
    bool exposedWhenCalled = false;
    const AfterFirstPaint after(*window.windowHandle(), kNever, [&] {
        ++called;
        exposedWhenCalled = window.windowHandle()->isExposed();
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(called, 0) << "called before the window showed";
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return called > 0; }, kPatienceMs));
    EXPECT_TRUE(exposedWhenCalled);
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_EQ(called, 1);
}

TEST(AfterFirstPaint, CallsAfterTheLongestWaitWhenTheWindowIsNeverExposed) {
    QWidget window;
    window.winId();
    int called = 0;
    const AfterFirstPaint after(*window.windowHandle(), milliseconds(20), [&] { ++called; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return called > 0; }, kPatienceMs));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_EQ(called, 1);
}

}  // namespace
