// The real player under GNOME's compositor, through XWayland and natively: only the skin is
// drawn, the desktop shows where the shape cuts the window away, a drag of the bare skin moves
// the window through the compositor, and with no X display the player starts as a native
// toplevel and plays.
#include <QDeadlineTimer>
#include <QImage>
#include <QRect>
#include <QThread>
#include <memory>
#include <optional>

#include "tests/gnome_process/mutter_session.h"
#include "tests/support/playing_process_test.h"
#include "tests/support/private_bus.h"
#include "tests/support/private_sound_server.h"

namespace {

// A corner the skin's shape cuts away, and a point of the bare skin, in the window.
const QPoint kCutAway(2, 2);
const QPoint kBareSkin(200, 330);
// Beyond the drag tolerance from the press, and on from there.
const QPoint kPastTheTolerance(8, 8);
const QPoint kOnward(60, 40);
// A patch of the brushed skin around the bare skin's point, which nothing else on the screen
// matches.
const QRect kSkinPatch(kBareSkin - QPoint(8, 8), QSize(16, 16));

class SkinOnMutter : public PlayingProcessTest {
protected:
    void SetUp() override {
        PlayingProcessTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        bus_ = std::make_unique<PrivateBus>(sessionBusSocket());
        ASSERT_TRUE(bus_->isRunning()) << "dbus-daemon did not start";
        // The screen cast streams through PipeWire; the same server plays the player's sound.
        sound_ =
            std::make_unique<PrivateSoundServer>(path("runtime"), path("sound"), bus_->address());
        ASSERT_TRUE(sound_->start()) << "PipeWire did not start";
        mutter_ = std::make_unique<MutterSession>(path("runtime"), bus_->address());
        ASSERT_EQ(mutter_->failure().toStdString(), "");
    }

    void TearDown() override {
        PlayingProcessTest::TearDown();
        mutter_.reset();
        sound_.reset();
        bus_.reset();
    }

    // Starts the player on the compositor, on XWayland's display or with none.
    QProcess& startOn(bool throughXWayland, const QStringList& arguments = {}) {
        PlayerStart start = mutter_->playerStart(throughXWayland);
        start.arguments = arguments;
        return startPlayer(start);
    }

    // Where the screen shows the window's corner: where the skin's patch is, less the patch's
    // place in the skin.
    std::optional<QPoint> windowCorner(const QImage& screen) const {
        const QImage screenPixels = screen.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y + skin_.height() <= screenPixels.height(); ++y) {
            for (int x = 0; x + skin_.width() <= screenPixels.width(); ++x) {
                if (showsPatchAt(screenPixels, QPoint(x, y))) {
                    return QPoint(x, y);
                }
            }
        }
        return std::nullopt;
    }

    bool showsPatchAt(const QImage& screen, const QPoint& corner) const {
        for (int y = kSkinPatch.top(); y <= kSkinPatch.bottom(); ++y) {
            const auto* screenRow =
                reinterpret_cast<const QRgb*>(screen.constScanLine(corner.y() + y));
            const auto* skinRow = reinterpret_cast<const QRgb*>(skin_.constScanLine(y));
            for (int x = kSkinPatch.left(); x <= kSkinPatch.right(); ++x) {
                if (screenRow[corner.x() + x] != skinRow[x]) {
                    return false;
                }
            }
        }
        return true;
    }

    // The window's corner once the screen shows the skin, or none when it has not within 10 s.
    std::optional<QPoint> windowCornerOnceShown() const {
        const QDeadlineTimer deadline(10000);
        std::optional<QPoint> corner;
        do {
            corner = windowCorner(mutter_->screenshot());
        } while (!corner && !deadline.hasExpired());
        return corner;
    }

    // Ends the player and waits until its window has left the screen, so that the next player's
    // window is the one the screen shows (within 5 s).
    testing::AssertionResult endAndWaitUntilGone(QProcess& player) const {
        player.kill();
        player.waitForFinished(5000);
        const QDeadlineTimer deadline(5000);
        while (windowCorner(mutter_->screenshot())) {
            if (deadline.hasExpired()) {
                return testing::AssertionFailure() << "the window stays on the screen";
            }
        }
        return testing::AssertionSuccess();
    }

    // Presses on the bare skin of the window with its corner at placed, drags past the tolerance
    // and on, and lets go; returns where the window's corner is then.
    std::optional<QPoint> dragBareSkin(const QPoint& placed) const {
        const QPoint press = placed + kBareSkin;
        mutter_->movePointerTo(press);
        mutter_->pressButton();
        QPoint pointer = press + kPastTheTolerance;
        mutter_->movePointerTo(pointer);
        // The compositor takes the move over once the player's request reaches it: the pointer
        // goes on a pixel at a time until the window follows.
        std::optional<QPoint> corner = placed;
        const QDeadlineTimer deadline(5000);
        while (corner == placed && !deadline.hasExpired()) {
            pointer += QPoint(1, 1);
            mutter_->movePointerTo(pointer);
            corner = windowCorner(mutter_->screenshot());
        }
        // From then on the window keeps its place under the pointer.
        if (corner && corner != placed) {
            const QPoint following = *corner + kOnward;
            mutter_->movePointerTo(pointer + kOnward);
            const QDeadlineTimer followed(5000);
            do {
                corner = windowCorner(mutter_->screenshot());
            } while (corner != following && !followed.hasExpired());
        }
        mutter_->releaseButton();
        return corner;
    }

    const QImage skin_ = QImage(WAVELARK_SKIN).convertToFormat(QImage::Format_RGB32);
    std::unique_ptr<PrivateBus> bus_;
    std::unique_ptr<PrivateSoundServer> sound_;
    std::unique_ptr<MutterSession> mutter_;
};

// Only the skin shows: the desktop shows through where the shape cuts the window away.
TEST_F(SkinOnMutter, OnlyTheSkinIsDrawnThroughXWaylandAndNatively) {
    for (const bool throughXWayland : {true, false}) {
        SCOPED_TRACE(throughXWayland ? "through XWayland" : "natively");
        QProcess& player = startOn(throughXWayland);
        const std::optional<QPoint> corner = windowCornerOnceShown();
        ASSERT_TRUE(corner.has_value()) << "the skin did not show";
        const QImage screen = mutter_->screenshot();
        EXPECT_EQ(screen.pixel(*corner + kBareSkin), skin_.pixel(kBareSkin));
        EXPECT_EQ(screen.pixel(*corner + kCutAway), mutter_->desktop().pixel(*corner + kCutAway));
        ASSERT_TRUE(endAndWaitUntilGone(player));
    }
}

// A press on the bare skin and a move past the tolerance hand the move to the compositor, which
// moves the window with the pointer until the button is let go; the next drag does the same.
TEST_F(SkinOnMutter, ADragOfTheBareSkinMovesTheWindowThroughXWaylandAndNatively) {
    for (const bool throughXWayland : {true, false}) {
        SCOPED_TRACE(throughXWayland ? "through XWayland" : "natively");
        QProcess& player = startOn(throughXWayland);
        std::optional<QPoint> placed = windowCornerOnceShown();
        ASSERT_TRUE(placed.has_value()) << "the skin did not show";
        for (const char* drag : {"first drag", "second drag"}) {
            SCOPED_TRACE(drag);
            const std::optional<QPoint> moved = dragBareSkin(*placed);
            ASSERT_TRUE(moved.has_value()) << "the skin went away";
            EXPECT_GE(moved->x(), placed->x() + kOnward.x());
            EXPECT_GE(moved->y(), placed->y() + kOnward.y());
            placed = moved;
        }
        if (!throughXWayland) {
            // Natively the player tries nothing the compositor does not allow, so Qt has
            // nothing to warn of.
            EXPECT_EQ(errorOutputSoFar(player), "");
        }
        ASSERT_TRUE(endAndWaitUntilGone(player));
    }
}

// With no X display the player shows its window natively and plays the file it is given.
TEST_F(SkinOnMutter, WithNoXDisplayTheWindowShowsNativelyAndPlays) {
    QProcess& player = startOn(false, {tone("tone.wav", "5")});
    EXPECT_TRUE(windowCornerOnceShown().has_value()) << "the skin did not show";
    EXPECT_TRUE(sound_->hearsSound(8000)) << "the player played nothing";
    EXPECT_EQ(player.state(), QProcess::Running);
    EXPECT_EQ(errorOutputSoFar(player), "");
}

}  // namespace
