// The about box under a window manager that gives it a title bar: the frame, not only the box's
// client area, is centred on the screen. The test runs on an X server of its own, so that the
// window manager frames no other test's windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

#include "desktop/about_box.h"
#include "tests/support/child_process.h"
#include "tests/support/own_display.h"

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

// What the window manager lets the user do with the window, as it tells the desktop: the
// _NET_WM_ACTION_* names it has put on the window (and so the buttons it gives its frame).
QString allowedActions(const QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    return xprop.waitForFinished(5000) ? QString::fromUtf8(xprop.readAllStandardOutput())
                                       : QString();
}

// A box of fixed size is never maximised or resized. (Openbox offers to minimise any window but a
// menu or a toolbar, whatever the window asks.)
TEST(AboutBoxUnderAWindowManager, IsMovedAndClosedButNeverMaximisedOrResized) {
    QWidget owner;
    AboutBox box(&owner);
    QString actions;
    QTimer::singleShot(0, &box, [&] {
        static_cast<void>(QTest::qWaitFor(
            [&] { return (actions = allowedActions(box)).contains("_NET_WM_ACTION_CLOSE"); },
            10000));
        box.close();
    });
    box.exec();
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_CLOSE")) << actions.toStdString();
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MOVE")) << actions.toStdString();
    for (const char* refused : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                "_NET_WM_ACTION_RESIZE"}) {
        EXPECT_FALSE(actions.contains(refused)) << actions.toStdString();
    }
}

// Whether a window manager runs that frames new windows: a probe window gets a frame.
bool windowManagerFrames() {
    QWidget probe;
    probe.show();
    return QTest::qWaitFor([&] { return probe.windowHandle()->frameMargins().top() > 0; }, 2000);
}

}  // namespace

int main(int argc, char** argv) {
    return runTestsOnOwnDisplay(argc, argv, [&] {
        const ChildProcess windowManager("/usr/bin/openbox", {});
        QApplication application(argc, argv);
        if (!QTest::qWaitFor(windowManagerFrames, 15000)) {
            return 1;
        }
        return RUN_ALL_TESTS();
    });
}
