/*
 * Checks how the player's window and tray icon behave with a real tray host, and what happens
 * without one. TrayDesktop starts a fresh PlayerApp for each test that is not skipped, and the two
 * fixtures derived from it skip their tests when the display does not suit them. The tests call
 * the player's click handlers directly, or click the icon through xdotool, then compare Qt's view
 * with the X server's. The tray host acts in its own time, so most results are waited for.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTest>
#include <memory>

#include "app/player_app.h"
#include "tests/tray/x_windows.h"
#include "ui/main_window.h"
#include "ui/player.h"

namespace {

// An upper limit: a wait ends as soon as its condition holds, so only a failing check takes this
// long.
constexpr int kPatienceMs = 5000;

// The real player, started as the program starts it, on a display of the test's own.
class TrayDesktop : public testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<PlayerApp>();
        app_->run();
        // A failure here is fatal, so the test's body does not run, but TearDown() still does.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }
    void TearDown() override { app_.reset(); }

    Player& player() { return app_->player(); }
    MainWindow& window() { return app_->window(); }

    static std::size_t icons() { return x_windows::embeddedWindows().size(); }

    // Waits until the tray host holds count icons, then a little longer to see that it stays so.
    static bool iconsSettleAt(std::size_t count) {
        // For a count of 0 this can hold at once, before an icon had time to dock; the second look
        // after 200 ms is what catches a late or surplus one.
        if (!QTest::qWaitFor([&] { return icons() == count; }, kPatienceMs)) {
            return false;
        }
        QTest::qWait(200);
        return icons() == count;
    }

    // Qt's own flag does not show that the server has unmapped the window, so both have to agree.
    bool windowHidden() {
        return QTest::qWaitFor(
            [&] { return !window().isVisible() && !x_windows::isMapped(window()); }, kPatienceMs);
    }
    bool windowShown() {
        return QTest::qWaitFor(
            [&] { return window().isVisible() && x_windows::isMapped(window()); }, kPatienceMs);
    }

    // Clicks the tray icon with the real pointer: button 1 left, 2 middle, 3 right.
    static void clickIcon(int button, int clicks = 1) {
        const std::vector<QRect> found = x_windows::embeddedWindows();
        // A failed assertion leaves only this function; the calling test goes on.
        ASSERT_EQ(found.size(), 1u);
        const QPoint centre = found.front().center();
        ASSERT_EQ(QProcess::execute(
                      QStringLiteral("/usr/bin/xdotool"),
                      {QStringLiteral("mousemove"), QString::number(centre.x()),
                       QString::number(centre.y()), QStringLiteral("click"),
                       QStringLiteral("--repeat"), QString::number(clicks),
                       QStringLiteral("--delay"), QStringLiteral("80"), QString::number(button)}),
                  0);
    }

    std::unique_ptr<PlayerApp> app_;
};

class WithTrayHost : public TrayDesktop {
protected:
    void SetUp() override {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            // Skipping returns from SetUp() at once, so the player is not started.
            GTEST_SKIP() << "no tray host on this display";
        }
        TrayDesktop::SetUp();
    }
};

class WithoutTrayHost : public TrayDesktop {
protected:
    void SetUp() override {
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            GTEST_SKIP() << "a tray host runs on this display";
        }
        TrayDesktop::SetUp();
    }
};

TEST_F(WithTrayHost, TheIconIsDockedOnlyAfterToTray) {
    EXPECT_TRUE(iconsSettleAt(0));
    player().SpeedButton8Click();
    EXPECT_TRUE(iconsSettleAt(1));
    EXPECT_TRUE(windowHidden());
}

// The icon stays docked while the window is shown, so going to the tray again must not add a
// second one.
TEST_F(WithTrayHost, ShowAndToTrayAgainLeaveExactlyOneIcon) {
    player().SpeedButton8Click();
    ASSERT_TRUE(windowHidden());
    player().Show1Click();
    EXPECT_TRUE(windowShown());
    EXPECT_TRUE(iconsSettleAt(1));
    player().SpeedButton8Click();
    EXPECT_TRUE(windowHidden());
    EXPECT_TRUE(iconsSettleAt(1));
}

TEST_F(WithTrayHost, MinimiseAndCloseRemoveTheIcon) {
    player().SpeedButton8Click();
    ASSERT_TRUE(iconsSettleAt(1));
    // Showing the window leaves the icon in place, so its removal below is due to the minimising.
    player().Show1Click();
    player().SpeedButton7Click();
    EXPECT_TRUE(iconsSettleAt(0));
    EXPECT_TRUE(window().isMinimized());

    player().Show1Click();
    player().SpeedButton8Click();
    ASSERT_TRUE(iconsSettleAt(1));
    player().SpeedButton6Click();
    EXPECT_TRUE(iconsSettleAt(0));
}

TEST_F(WithTrayHost, ADoubleClickOnTheIconBringsTheWindowBack) {
    player().SpeedButton8Click();
    ASSERT_TRUE(iconsSettleAt(1));
    ASSERT_TRUE(windowHidden());
    clickIcon(1, 2);
    EXPECT_TRUE(windowShown());
    EXPECT_TRUE(iconsSettleAt(1));
}

TEST_F(WithTrayHost, LeftAndMiddlePressesDoNothingTheRightOpensTheTrayMenu) {
    player().SpeedButton8Click();
    ASSERT_TRUE(iconsSettleAt(1));
    ASSERT_TRUE(windowHidden());
    clickIcon(1);
    clickIcon(2);
    // That nothing happens cannot be waited for, so the clicks get a fixed time to arrive and be
    // handled.
    QTest::qWait(500);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    clickIcon(3);
    EXPECT_TRUE(
        QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kPatienceMs));
    EXPECT_FALSE(window().isVisible());
    // The menu is closed so that no popup is open when the player is torn down; it is null here if
    // the wait above failed.
    if (QWidget* menu = QApplication::activePopupWidget()) {
        menu->close();
    }
}

TEST_F(WithTrayHost, WhileInTheTrayTheTooltipFollowsTheTitle) {
    player().SpeedButton8Click();
    ASSERT_TRUE(iconsSettleAt(1));
    player().TitleText = "3. song.mp3";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return app_->trayIcon().icon().toolTip() == "3. song.mp3 - Wavelark"; },
        kPatienceMs));
}

TEST_F(WithoutTrayHost, ToTrayMinimisesInstead) {
    player().SpeedButton8Click();
    EXPECT_TRUE(window().isMinimized());
    // Qt counts a minimised window as visible, so this tells minimising from hiding.
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(icons(), 0u);
}

}  // namespace
