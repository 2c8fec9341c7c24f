// The real player under a real Wayland compositor, through XWayland and natively: only the skin
// is drawn, the desktop shows where the shape cuts the window away, and with no X display the
// player starts as a native toplevel.
#include <QDeadlineTimer>
#include <QImage>
#include <QJsonObject>
#include <QThread>

#include "tests/support/player_process_test.h"
#include "tests/wayland_process/sway_session.h"

namespace {

// A corner the skin's shape cuts away, and a point of the bare skin, in the window.
const QPoint kCutAway(2, 2);
const QPoint kBareSkin(200, 330);

class SkinOnWayland : public PlayerProcessTest {
protected:
    void SetUp() override {
        PlayerProcessTest::SetUp();
        ASSERT_TRUE(sway_.running()) << "sway did not start headless";
        SwaySession::giveToUser(path(""));
    }

    // Starts the player on the compositor, on XWayland's display or with none.
    QProcess& startOn(bool throughXWayland) {
        const QString xDisplay = throughXWayland ? sway_.xDisplay() : QString();
        const QString waylandDisplay = sway_.waylandDisplay();
        return startPlayer({.launcher = SwaySession::launcher(),
                            .prepare = [xDisplay, waylandDisplay](QProcess& process) {
                                QProcessEnvironment environment = process.processEnvironment();
                                environment.remove("DISPLAY");
                                environment.remove("XAUTHORITY");
                                if (!xDisplay.isEmpty()) {
                                    environment.insert("DISPLAY", xDisplay);
                                }
                                environment.insert("WAYLAND_DISPLAY", waylandDisplay);
                                process.setProcessEnvironment(environment);
                            }});
    }

    // The screen once the point of the bare skin shows the skin, or the last screen taken.
    QImage screenShowingSkinAt(const QPoint& skinPoint) const {
        const QRgb expected = QImage(WAVELARK_SKIN).pixel(kBareSkin);
        const QDeadlineTimer deadline(10000);
        QImage screen;
        do {
            screen = sway_.screenshot();
            if (screen.valid(skinPoint) && screen.pixel(skinPoint) == expected) {
                break;
            }
            QThread::msleep(100);
        } while (!deadline.hasExpired());
        return screen;
    }

    SwaySession sway_;
};

TEST_F(SkinOnWayland, OnlyTheSkinIsDrawnThroughXWaylandAndNatively) {
    const QRgb skin = QImage(WAVELARK_SKIN).pixel(kBareSkin);
    for (const bool throughXWayland : {true, false}) {
        SCOPED_TRACE(throughXWayland ? "through XWayland" : "natively");
        QProcess& player = startOn(throughXWayland);
        const auto window = sway_.waitForWindowOf(player.processId());
        ASSERT_TRUE(window.has_value()) << "the window did not appear";
        EXPECT_EQ(window->value("shell").toString(), throughXWayland ? "xwayland" : "xdg_shell");
        const QJsonObject rect = window->value("rect").toObject();
        const QPoint corner(rect.value("x").toInt(), rect.value("y").toInt());
        EXPECT_EQ(QSize(rect.value("width").toInt(), rect.value("height").toInt()),
                  QSize(416, 348));

        const QImage screen = screenShowingSkinAt(corner + kBareSkin);
        ASSERT_FALSE(screen.isNull()) << "grim took no screenshot";
        EXPECT_EQ(screen.pixel(corner + kBareSkin), skin);
        EXPECT_EQ(screen.pixel(corner + kCutAway), SwaySession::kBackground);

        player.kill();
        player.waitForFinished(5000);
    }
}

}  // namespace
