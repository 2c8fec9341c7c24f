#include <gtest/gtest.h>

#include "tests/support/player_fixture.h"

namespace {
const std::vector<std::string> kFive = {"/m/1.mp3", "/m/2.mp3", "/m/3.mp3", "/m/4.mp3", "/m/5.mp3"};
}  // namespace

// Track c was started last and the user deletes line s, selected by a click.
TEST(Del, KeepsTheCurrentTrackSelectedWhereverTheDeletedLineWas) {
    const struct {
        int current;
        int selected;
        std::string currentAfter;
        int selectionAfter;  // index, -1 for none
        std::string pathAfter;
    } cases[] = {
        {4, 2, "3", 2, "/m/4.mp3"},   // above the current track
        {2, 4, "2", 1, "/m/2.mp3"},   // below it
        {3, 3, "2", 1, "/m/2.mp3"},   // the current track: the one before it
        {5, 5, "4", 3, "/m/4.mp3"},   // the current track at the end: the new last line
        {1, 1, "0", -1, "/m/2.mp3"},  // the current track at the top: none
    };
    for (const auto& c : cases) {
        PlayerFixture f;
        f.load(kFive);
        f.player.CurrentNumber = std::to_string(c.current);
        f.player.ViewList.select(c.selected - 1);
        f.player.ListBox1Click();

        f.player.Label6Click();

        SCOPED_TRACE(testing::Message() << "c=" << c.current << " s=" << c.selected);
        EXPECT_EQ(f.paths().size(), 4U);
        EXPECT_EQ(f.viewLines().size(), 4U);
        EXPECT_EQ(f.player.TrackCount, "4");
        EXPECT_EQ(f.player.CurrentNumber, c.currentAfter);
        EXPECT_EQ(f.player.ViewList.selection(), c.selectionAfter);
        EXPECT_EQ(f.player.CurrentPath, c.pathAfter);
    }
}

TEST(Del, AboveTheCurrentTrackRetitlesIt) {
    PlayerFixture f;
    f.load(kFive);
    f.player.CurrentNumber = "4";
    f.player.ViewList.select(0);
    f.player.ListBox1Click();
    f.player.Label6Click();
    EXPECT_EQ(f.player.TitleText, "3. 4.mp3");
}

TEST(Del, AtTheTopLeavesTheNewFirstEntryAsPathAndNumber) {
    PlayerFixture f;
    f.load(kFive);
    f.player.CurrentNumber = "1";
    f.player.ViewList.select(0);
    f.player.ListBox1Click();
    f.player.Label6Click();
    EXPECT_EQ(f.player.SelectedNumber, "1");
    EXPECT_EQ(f.paths().front(), "/m/2.mp3");
}

TEST(Del, BeforeAnythingWasPlayedRemovesTheLineAndSelectsNothing) {
    PlayerFixture f;
    f.load(kFive);
    f.player.ViewList.select(1);
    f.player.ListBox1Click();
    f.player.Label6Click();
    EXPECT_EQ(f.paths(),
              (std::vector<std::string>{"/m/1.mp3", "/m/3.mp3", "/m/4.mp3", "/m/5.mp3"}));
    EXPECT_EQ(f.viewLines().front(), "1. 1.mp3");
    EXPECT_EQ(f.viewLines().back(), "4. 5.mp3");
    EXPECT_EQ(f.player.ViewList.selection(), TextList::kNone);
    EXPECT_EQ(f.player.CurrentNumber, "");
}

TEST(Del, OnAnEmptyListClearsTheFlagsAndThePath) {
    PlayerFixture f;
    f.player.Flags = {true, true, true, true, true, true, true};
    f.player.CurrentPath = "/m/gone.mp3";
    f.player.Label6Click();
    EXPECT_EQ(f.player.TrackCount, "0");
    EXPECT_EQ(f.player.CurrentPath, "");
    const CommandFlags& flags = f.player.Flags;
    EXPECT_FALSE(flags.Play || flags.Next || flags.Prev || flags.Del || flags.Clear);
    EXPECT_TRUE(flags.Pause && flags.Stop);
}

TEST(Del, DeletingTheLastEntryEmptiesThePath) {
    PlayerFixture f;
    f.load({"/m/only.mp3"});
    f.player.CurrentNumber = "1";
    f.player.ViewList.select(0);
    f.player.ListBox1Click();
    f.player.Label6Click();
    EXPECT_TRUE(f.paths().empty());
    EXPECT_EQ(f.player.CurrentPath, "");
    EXPECT_FALSE(f.player.Flags.Clear);
}

// The two lists keep their own selections: Del removes the selected line of each.
TEST(Del, RemovesFromEachListAtItsOwnSelection) {
    PlayerFixture f;
    f.load(kFive);
    f.player.ViewList.select(0);
    f.player.PathList.select(4);
    f.player.Label6Click();
    EXPECT_EQ(f.player.TrackCount, "4");
    EXPECT_EQ(f.paths().back(), "/m/4.mp3");
    EXPECT_EQ(f.viewLines().front(), "1. 1.mp3");
}
