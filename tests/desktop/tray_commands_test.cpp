#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/player_fixture.h"

namespace {

using Calls = std::vector<std::string>;

struct TrayCommands : PlayerFixture, testing::Test {};

TEST_F(TrayCommands, TooltipFollowsTheTitleStrip) {
    const std::string sixty(60, 't');
    const struct {
        std::string title;
        std::string hint;
    } cases[] = {
        {"", "Wavelark 2.0"},
        {"3. song.mp3", "3. song.mp3 - Wavelark"},
        {sixty, sixty + " - Wavelark"},
    };
    for (const auto& c : cases) {
        player.TitleText = c.title;
        player.RefreshTrayHint();
        EXPECT_EQ(tray.hint, c.hint) << "title " << c.title;
    }
}

TEST_F(TrayCommands, IconNeverAppearsBeforeTheFirstUseOfToTray) {
    player.Label8Click();
    player.CoolTrayIcon1DblClick();
    player.Show1Click();
    player.RefreshTrayHint();
    EXPECT_FALSE(tray.iconVisible);
    EXPECT_FALSE(tray.enabled);
    EXPECT_EQ(tray.hideMainFormCalls, 0);
}

TEST_F(TrayCommands, ToTrayShowsTheIconAndHidesTheWindow) {
    player.SpeedButton8Click();
    EXPECT_TRUE(tray.enabled);
    EXPECT_TRUE(tray.iconVisible);
    EXPECT_EQ(tray.hideMainFormCalls, 1);
    EXPECT_EQ(fakeWindow.calls, Calls{});
}

TEST_F(TrayCommands, ShowBringsTheWindowBackAndTheIconStays) {
    player.SpeedButton8Click();
    player.Show1Click();
    player.CoolTrayIcon1DblClick();
    EXPECT_TRUE(tray.iconVisible);
    EXPECT_EQ(fakeWindow.calls, (Calls{"showAndRaise", "showAndRaise"}));
}

TEST_F(TrayCommands, MinimiseRemovesTheIconButKeepsTheGateOpen) {
    player.SpeedButton8Click();
    player.Show1Click();
    player.SpeedButton7Click();
    EXPECT_FALSE(tray.iconVisible);
    EXPECT_TRUE(tray.enabled);
    EXPECT_EQ(fakeWindow.calls, (Calls{"showAndRaise", "minimize"}));
}

TEST_F(TrayCommands, CloseRemovesTheIconBeforeClosing) {
    player.SpeedButton8Click();
    player.SpeedButton6Click();
    EXPECT_FALSE(tray.iconVisible);
    EXPECT_EQ(fakeWindow.calls, Calls{"close"});
}

TEST_F(TrayCommands, WithoutANotificationAreaToTrayMinimises) {
    tray.trayAvailable = false;
    player.SpeedButton8Click();
    EXPECT_FALSE(tray.iconVisible);
    EXPECT_EQ(tray.hideMainFormCalls, 0);
    EXPECT_EQ(fakeWindow.calls, Calls{"minimize"});
}

TEST_F(TrayCommands, OnlyTheRightButtonOpensTheTrayMenu) {
    player.CoolTrayIcon1MouseDown(MouseButton::Left);
    player.CoolTrayIcon1MouseDown(MouseButton::Middle);
    EXPECT_EQ(fakeWindow.calls, Calls{});
    player.CoolTrayIcon1MouseDown(MouseButton::Right);
    EXPECT_EQ(fakeWindow.calls, Calls{"popupTrayMenu"});
}

}  // namespace
