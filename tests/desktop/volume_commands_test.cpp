#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/player_fixture.h"

namespace {

struct VolumeCommands : PlayerFixture, testing::Test {};

TEST_F(VolumeCommands, EachChangeOfTheSliderSetsTheVolumeOnce) {
    const struct {
        int from;
        int to;
        int stored;
        std::vector<int> calls;
    } cases[] = {
        {0, 50, 50, {50}}, {50, 255, 255, {255}}, {255, 0, 0, {0}},      {50, 50, 50, {}},
        {0, -1, 0, {}},    {255, 256, 255, {}},   {10, 300, 255, {255}}, {10, -5, 0, {0}},
    };
    for (const auto& c : cases) {
        player.VolumeSlider.value = c.from;
        volume.calls.clear();
        player.SetVolumeSliderValue(c.to);
        EXPECT_EQ(player.VolumeSlider.value, c.stored) << c.from << " -> " << c.to;
        EXPECT_EQ(volume.calls, c.calls) << c.from << " -> " << c.to;
    }
}

TEST_F(VolumeCommands, EveryStartSetsTheVolumeTo50Twice) {
    player.FormCreate();
    EXPECT_EQ(volume.calls, (std::vector<int>{50, 50}));
    EXPECT_EQ(player.VolumeSlider.value, 50);
}

TEST_F(VolumeCommands, MixerStartsFromEachFolderWhereItIsPresent) {
    const std::string system = "/usr/bin/pavucontrol";
    const std::string local = "/usr/local/bin/pavucontrol";
    const struct {
        std::vector<std::string> present;
        std::vector<std::string> started;
    } cases[] = {
        {{system}, {system}},
        {{local}, {local}},
        {{local, system}, {system, local}},
    };
    for (const auto& c : cases) {
        launcher.present = c.present;
        launcher.started.clear();
        player.VolumeControl2Click();
        EXPECT_EQ(launcher.started, c.started);
    }
}

TEST_F(VolumeCommands, WithoutTheMixerTheItemSaysSoInsteadOfDoingNothing) {
    launcher.present = {"/usr/bin/pactl"};
    try {
        player.VolumeControl2Click();
        ADD_FAILURE() << "no failure for the error box";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("pavucontrol is not installed"),
                  std::string::npos)
            << failure.what();
    }
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(VolumeCommands, AFailedStartAbandonsTheRestAndIsSwallowed) {
    launcher.present = {"/usr/bin/pavucontrol", "/usr/local/bin/pavucontrol"};
    launcher.failStarts = true;
    player.ListBox1Hint = "hint";
    EXPECT_NO_THROW(player.VolumeControl2Click());
    EXPECT_EQ(player.ListBox1Hint, "");
}

}  // namespace
