#include <gtest/gtest.h>

#include "tests/support/player_fixture.h"

namespace {
const std::vector<std::string> kFive = {"/m/1.mp3", "/m/2.mp3", "/m/3.mp3", "/m/4.mp3", "/m/5.mp3"};

// The user clicks a line (1-based).
void clickLine(PlayerFixture& f, int number) {
    f.player.ViewList.select(number - 1);
    f.player.ListBox1Click();
}
}  // namespace

TEST(ViewList, NumbersEveryEntryAndShowsItsShortenedName) {
    PlayerFixture f;
    f.load({"/song.mp3", "song.mp3", "", "/home/ann/Music/Rock/Intro.wav",
            std::string("/x/\xff\xfe.mp3")});
    EXPECT_EQ(f.viewLines(), (std::vector<std::string>{"1. song.mp3", "2. song.mp3", "3. ",
                                                       "4. Intro.wav", "5. \xff\xfe.mp3"}));
    EXPECT_EQ(f.paths()[4], "/x/\xff\xfe.mp3");
}

TEST(ViewList, RebuildEmptiesTheViewAndItsSelection) {
    PlayerFixture f;
    f.load(kFive);
    f.player.ViewList.select(2);
    f.load({});
    EXPECT_TRUE(f.player.ViewList.empty());
    EXPECT_EQ(f.player.ViewList.selection(), TextList::kNone);
}

TEST(ListBox1Click, CopiesTheSelectionIntoThePlayersState) {
    PlayerFixture f;
    f.load(kFive);
    f.player.Timer3.setEnabled(true);
    clickLine(f, 3);
    EXPECT_EQ(f.player.PathList.selection(), 2);
    EXPECT_EQ(f.player.CurrentPath, "/m/3.mp3");
    EXPECT_EQ(f.player.SelectedNumber, "3");
    EXPECT_TRUE(f.player.Flags.Prev && f.player.Flags.Next && f.player.Flags.Play &&
                f.player.Flags.Del);
    EXPECT_FALSE(f.player.Timer3.enabled());
}

TEST(ListBox1Click, WithoutASelectionSetsTheFlagsButKeepsPathAndNumber) {
    PlayerFixture f;
    f.load(kFive);
    clickLine(f, 2);
    f.player.ViewList.select(TextList::kNone);
    f.player.ListBox1Click();
    EXPECT_EQ(f.player.PathList.selection(), TextList::kNone);
    EXPECT_EQ(f.player.CurrentPath, "/m/2.mp3");
    EXPECT_EQ(f.player.SelectedNumber, "2");
    EXPECT_TRUE(f.player.Flags.Play);
}

TEST(SelectCurrentLine, SelectsTheTrackLastStartedOrFailsWithoutOne) {
    PlayerFixture f;
    f.load(kFive);
    EXPECT_FALSE(f.player.guarded([&] { f.player.SelectCurrentLine(); }));
    EXPECT_EQ(f.player.ViewList.selection(), TextList::kNone);
    f.player.CurrentNumber = "4";
    f.player.SelectCurrentLine();
    EXPECT_EQ(f.player.ViewList.selection(), 3);
    EXPECT_EQ(f.player.CurrentPath, "/m/4.mp3");
    f.player.CurrentNumber = "9";
    f.player.SelectCurrentLine();
    EXPECT_EQ(f.player.ViewList.selection(), TextList::kNone);
}

TEST(ListBox1MouseUp, RightClickReturnsToTheTrackLastStarted) {
    PlayerFixture f;
    f.load(kFive);
    f.player.CurrentNumber = "2";
    clickLine(f, 4);
    f.player.Flags = {};
    f.player.ListBox1MouseUp(MouseButton::Right);
    EXPECT_EQ(f.player.ViewList.selection(), 1);
    EXPECT_EQ(f.player.PathList.selection(), 1);
    EXPECT_EQ(f.player.SelectedNumber, "2");
    EXPECT_EQ(f.player.CurrentPath, "/m/2.mp3");
    EXPECT_TRUE(f.player.Flags.Play && f.player.Flags.Prev && f.player.Flags.Next);
}

TEST(ListBox1MouseUp, LeftReleaseOnlyRecordsTheSelectedNumber) {
    PlayerFixture f;
    f.load(kFive);
    f.player.CurrentNumber = "2";
    f.player.ViewList.select(3);
    f.player.ListBox1MouseUp(MouseButton::Left);
    EXPECT_EQ(f.player.ViewList.selection(), 3);
    EXPECT_EQ(f.player.SelectedNumber, "4");
    EXPECT_EQ(f.player.CurrentPath, "");
}

TEST(ListBox1MouseUp, BeforeAnythingWasPlayedChangesNothing) {
    PlayerFixture f;
    f.load(kFive);
    f.player.ViewList.select(3);
    f.player.ListBox1MouseUp(MouseButton::Right);
    EXPECT_EQ(f.player.ViewList.selection(), 3);
    EXPECT_EQ(f.player.SelectedNumber, "");
    EXPECT_FALSE(f.player.Flags.Play);
}

TEST(ListBox1MouseUp, OnAnEmptyListClearsThePlaylistFlags) {
    PlayerFixture f;
    f.player.Flags = {true, true, true, true, true, true, true};
    f.player.CurrentNumber = "1";
    f.player.ListBox1MouseUp(MouseButton::Right);
    EXPECT_FALSE(f.player.Flags.Play || f.player.Flags.Next || f.player.Flags.Prev ||
                 f.player.Flags.Del);
    EXPECT_TRUE(f.player.Flags.Pause && f.player.Flags.Stop && f.player.Flags.Clear);
}
