#include <gtest/gtest.h>

#include "tests/support/player_fixture.h"

TEST(Clear, EmptiesThePlaylistButNotTheTrackLastStarted) {
    PlayerFixture f;
    f.load({"/m/1.mp3", "/m/2.mp3"});
    f.player.CurrentNumber = "2";
    f.player.TitleText = "2. 2.mp3";
    f.player.Flags = {true, true, true, true, true, true, true};
    f.player.Timer1.setEnabled(true);
    f.player.Timer3.setEnabled(true);
    f.player.Timer7.setEnabled(true);
    f.player.ViewList.select(1);
    f.player.ListBox1Click();

    f.player.Label9Click();

    EXPECT_TRUE(f.paths().empty());
    EXPECT_TRUE(f.viewLines().empty());
    EXPECT_EQ(f.player.TrackCount, "0");
    EXPECT_EQ(f.player.SelectedNumber, "");
    EXPECT_EQ(f.player.CurrentPath, "");
    EXPECT_EQ(f.player.CurrentNumber, "2");
    EXPECT_EQ(f.player.TitleText, "2. 2.mp3");
    const CommandFlags& flags = f.player.Flags;
    EXPECT_FALSE(flags.Next || flags.Prev || flags.Clear || flags.Del || flags.Play);
    EXPECT_TRUE(flags.Pause && flags.Stop);
    EXPECT_FALSE(f.player.Timer1.enabled() || f.player.Timer3.enabled());
    EXPECT_TRUE(f.player.Timer7.enabled());
}

TEST(Sort, OrdersEntriesIgnoringCase) {
    PlayerFixture f;
    f.load({"/d/b.mp3", "/d/C.mp3", "/d/a.mp3"});
    f.player.Sort1Click();
    EXPECT_EQ(f.paths(), (std::vector<std::string>{"/d/a.mp3", "/d/b.mp3", "/d/C.mp3"}));
    EXPECT_EQ(f.viewLines(), (std::vector<std::string>{"1. a.mp3", "2. b.mp3", "3. C.mp3"}));
}

TEST(Sort, KeepsTheCurrentNumberAndSelectsWhateverEntryNowHasIt) {
    PlayerFixture f;
    f.load({"/d/c.mp3", "/d/b.mp3", "/d/a.mp3"});
    f.player.CurrentNumber = "2";
    f.player.PathList.select(0);
    f.player.Sort1Click();
    EXPECT_EQ(f.player.CurrentNumber, "2");
    EXPECT_EQ(f.player.ViewList.selection(), 1);
    EXPECT_EQ(f.player.CurrentPath, "/d/b.mp3");
    EXPECT_TRUE(f.player.Flags.Play && f.player.Flags.Del);
}

TEST(Sort, BeforeAnythingWasPlayedSelectsNothingAndSetsNoFlags) {
    PlayerFixture f;
    f.load({"/d/c.mp3", "/d/a.mp3"});
    f.player.PathList.select(1);
    f.player.Sort1Click();
    EXPECT_EQ(f.player.PathList.selection(), 1);
    EXPECT_EQ(f.player.ViewList.selection(), TextList::kNone);
    EXPECT_FALSE(f.player.Flags.Play || f.player.Flags.Del);
    EXPECT_EQ(f.player.TrackCount, "");
}
