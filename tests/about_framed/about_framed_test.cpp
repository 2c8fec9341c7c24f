// The about box under a window manager that gives it a title bar: the frame, not only the box's
// client area, is centred on the screen. The test runs on an X server of its own, so that the
// window manager frames no other test's windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

#include "desktop/about_box.h"
#include "tests/tray/child_process.h"
#include "tests/tray/own_display.h"

namespace {

TEST(AboutBoxUnderAWindowManager, IsCentredWithItsFrame) {
    QWidget owner;
    AboutBox box(&owner);
    bool framed = false;
    QPoint offCentre;
    QTimer::singleShot(0, &box, [&] {
        framed =
            QTest::qWaitFor([&] { return box.windowHandle()->frameMargins().top() > 0; }, 10000);
        const QRect screen = box.screen()->geometry();
        const auto centred = [&] {
            offCentre = box.frameGeometry().center() - screen.center();
            return std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1;
        };
        static_cast<void>(QTest::qWaitFor(centred, 2000));
        box.close();
    });
    box.exec();
    ASSERT_TRUE(framed) << "the window manager gave the box no frame";
    EXPECT_EQ(offCentre, QPoint(0, 0));
}

// Whether a window manager runs that frames new windows: a probe window gets a frame.
bool windowManagerFrames() {
    QWidget probe;
    probe.show();
    return QTest::qWaitFor([&] { return probe.windowHandle()->frameMargins().top() > 0; }, 2000);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    const OwnDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    const ChildProcess windowManager("/usr/bin/openbox", {});
    QApplication application(argc, argv);
    if (!QTest::qWaitFor(windowManagerFrames, 15000)) {
        return 1;
    }
    return RUN_ALL_TESTS();
}
