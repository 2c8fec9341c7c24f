// The real player under a real Wayland compositor, through XWayland and natively: only the skin
// is drawn, the desktop shows where the shape cuts the window away, with no X display the player
// starts as a native toplevel, and a drag of the bare skin moves the window through the
// compositor.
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
// Beyond the drag tolerance from the press, and on from there.
const QPoint kPastTheTolerance(8, 8);
const QPoint kOnward(60, 40);
// The middle of the Menu button.
const QPoint kMenuButton(370, 180);

class SkinOnWayland : public PlayerProcessTest {
protected:
    void SetUp() override {
        PlayerProcessTest::SetUp();
        ASSERT_TRUE(sway_.running()) << "sway did not start on its X server";
        SwaySession::giveToUser(path(""));
    }

    // Starts the player on the compositor, on XWayland's display or with none.
    QProcess& startOn(bool throughXWayland) {
        return startPlayer(sway_.playerStart(throughXWayland));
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

    // The window's rectangle once it is expected, or the last one the tree gave (within 5 s).
    std::optional<QRect> windowRectOnceAt(qint64 pid, const QRect& expected) const {
        const QDeadlineTimer deadline(5000);
        std::optional<QRect> rect;
        do {
            rect = sway_.windowRectOf(pid);
        } while (rect != expected && !deadline.hasExpired());
        return rect;
    }

    // Presses on the bare skin of the window at placed, drags past the tolerance and on, and lets
    // go; returns where the compositor has the window then.
    std::optional<QRect> dragBareSkin(qint64 pid, const QRect& placed) const {
        const QPoint press = placed.topLeft() + kBareSkin;
        sway_.movePointerTo(press);
        sway_.pressButton();
        QPoint pointer = press + kPastTheTolerance;
        sway_.movePointerTo(pointer);
        // The compositor takes the move over once the player's request reaches it: the pointer
        // goes on a pixel at a time until the window follows.
        std::optional<QRect> rect = placed;
        const QDeadlineTimer deadline(5000);
        while (rect == placed && !deadline.hasExpired()) {
            pointer += QPoint(1, 1);
            sway_.movePointerTo(pointer);
            rect = sway_.windowRectOf(pid);
        }
        // From then on the window keeps its place under the pointer.
        if (rect && rect != placed) {
            const QRect following = rect->translated(kOnward);
            sway_.movePointerTo(pointer + kOnward);
            rect = windowRectOnceAt(pid, following);
        }
        sway_.releaseButton();
        return rect;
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

// A press on the bare skin and a move past the tolerance hand the move to the compositor, which
// moves the window with the pointer until the button is let go; the next drag does the same.
TEST_F(SkinOnWayland, ADragOfTheBareSkinMovesTheWindowThroughXWaylandAndNatively) {
    for (const bool throughXWayland : {true, false}) {
        SCOPED_TRACE(throughXWayland ? "through XWayland" : "natively");
        QProcess& player = startOn(throughXWayland);
        std::optional<QRect> placed = sway_.windowRectOf(player.processId());
        ASSERT_TRUE(placed.has_value()) << "the window did not appear";
        // The window takes presses once it shows.
        screenShowingSkinAt(placed->topLeft() + kBareSkin);
        for (const char* drag : {"first drag", "second drag"}) {
            SCOPED_TRACE(drag);
            const std::optional<QRect> moved = dragBareSkin(player.processId(), *placed);
            ASSERT_TRUE(moved.has_value()) << "the window went away";
            EXPECT_GE(moved->x(), placed->x() + kOnward.x());
            EXPECT_GE(moved->y(), placed->y() + kOnward.y());
            EXPECT_EQ(moved->size(), placed->size());
            placed = moved;
        }
        if (!throughXWayland) {
            // Natively the player tries nothing the compositor does not allow, so Qt has
            // nothing to warn of.
            EXPECT_EQ(errorOutputSoFar(player), "");
        }
        player.kill();
        player.waitForFinished(5000);
    }
}

// Natively the about box opens from the menu, placed by the compositor alone, and Qt has
// nothing to warn of: the player tries no placement there.
TEST_F(SkinOnWayland, NativelyTheAboutBoxOpensWithoutAWarning) {
    QProcess& player = startOn(false);
    const std::optional<QRect> placed = sway_.windowRectOf(player.processId());
    ASSERT_TRUE(placed.has_value()) << "the window did not appear";
    screenShowingSkinAt(placed->topLeft() + kBareSkin);
    sway_.movePointerTo(placed->topLeft() + kMenuButton);
    sway_.pressButton();
    sway_.releaseButton();
    // The menu's About item, by its underlined letter, once the menu is open.
    const QDeadlineTimer deadline(5000);
    std::optional<QJsonObject> about;
    while (!about && !deadline.hasExpired()) {
        sway_.typeKey("b");
        about = sway_.waitForWindowOf(player.processId(), "About", 200);
    }
    ASSERT_TRUE(about.has_value()) << "the about box did not open";
    EXPECT_EQ(errorOutputSoFar(player), "");
}
