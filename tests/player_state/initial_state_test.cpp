#include <gtest/gtest.h>

#include "tests/support/player_fixture.h"

TEST(PlayerState, StartsWithNoValuesFlagsOffAndOnlyTheRefreshersRunning) {
    PlayerFixture f;
    const Player& p = f.player;
    for (const std::string* text :
         {&p.SelectedNumber, &p.TrackCount, &p.CurrentNumber, &p.TitleText, &p.CurrentPath,
          &p.RemainingSecondsText, &p.RemainingTimeText, &p.LastFilePath, &p.LastPlaylistPath}) {
        EXPECT_EQ(*text, "");
    }
    const CommandFlags& flags = p.Flags;
    EXPECT_FALSE(flags.Play || flags.Pause || flags.Stop || flags.Del || flags.Clear ||
                 flags.Next || flags.Prev);
    EXPECT_TRUE(p.Timer4.enabled());
    EXPECT_TRUE(p.Timer6.enabled());
    for (const Timer* timer : {&p.Timer1, &p.Timer2, &p.Timer3, &p.Timer7}) {
        EXPECT_FALSE(timer->enabled());
    }
    EXPECT_FALSE(p.PositionSlider.visible);
    EXPECT_EQ(p.PositionSlider.maximum, 100);
    EXPECT_EQ(p.VolumeSlider.maximum, 255);
    EXPECT_EQ(p.TrackLengthMs, 0);
    EXPECT_EQ(p.PathList.selection(), TextList::kNone);
    EXPECT_EQ(p.ViewList.selection(), TextList::kNone);
}

TEST(PlayerState, NumberTextsCompareAsTexts) {
    PlayerFixture f;
    f.player.CurrentNumber = "";
    f.player.TrackCount = "0";
    EXPECT_NE(f.player.CurrentNumber, f.player.TrackCount);
    f.player.CurrentNumber = "3";
    f.player.TrackCount = "3";
    EXPECT_EQ(f.player.CurrentNumber, f.player.TrackCount);
}
