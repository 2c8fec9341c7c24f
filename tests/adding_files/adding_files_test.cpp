#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/support/player_fixture.h"

namespace {

using Entries = std::vector<std::string>;

const Entries kThree = {"/music/a.mp3", "/music/b.mp3", "/music/c.mp3"};

struct AddFixture : PlayerFixture {
    void add(std::optional<Entries> answer) {
        dialogs.answers.push_back(std::move(answer));
        player.Label3Click();
    }
};

}  // namespace

TEST(Add, AppendsTheChosenFilesInOrderAndRemembersTheFirst) {
    AddFixture f;
    f.load({"/old.wav"});
    f.add(kThree);
    EXPECT_EQ(f.paths(), (Entries{"/old.wav", "/music/a.mp3", "/music/b.mp3", "/music/c.mp3"}));
    EXPECT_EQ(f.viewLines(), (Entries{"1. old.wav", "2. a.mp3", "3. b.mp3", "4. c.mp3"}));
    EXPECT_EQ(f.player.TrackCount, "4");
    EXPECT_EQ(f.player.LastFilePath, "/music/a.mp3");
    EXPECT_EQ(f.files.state.at("Dir.ini"), "/music/a.mp3");
}

TEST(Add, ShowsTheAddDialogWithItsSettings) {
    AddFixture f;
    f.player.OpenDialog1.fileName = "/music/last.mp3";
    f.add(std::nullopt);
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    const FileDialog& shown = f.dialogs.shown.front();
    EXPECT_EQ(shown.title, "Open File(s)");
    EXPECT_EQ(shown.fileName, "/music/last.mp3");
    EXPECT_TRUE(shown.multipleSelection);
    EXPECT_FALSE(shown.saving);
    ASSERT_EQ(shown.filters.size(), 8u);
    EXPECT_EQ(shown.filters[0].description, "All Supported Formats");
    EXPECT_EQ(shown.filters[0].patterns, "*.wav;*.mp3;*.au;*.snd;*.avi;*.mpeg;*.mpg");
    EXPECT_EQ(shown.filters[1].description, "All Files ");
    EXPECT_EQ(shown.filters[7].patterns, "*.wmv");
}

TEST(Add, ACancelRebuildsReselectsAndWritesThePreviousNameAgain) {
    AddFixture f;
    f.load({"/m/a", "/m/b"});
    f.player.CurrentNumber = "2";
    f.player.OpenDialog1.fileName = "/m/previous.mp3";
    f.add(std::nullopt);
    EXPECT_EQ(f.paths(), (Entries{"/m/a", "/m/b"}));
    EXPECT_EQ(f.player.TrackCount, "2");
    EXPECT_EQ(f.player.ViewList.selection(), 1);
    EXPECT_EQ(f.player.CurrentPath, "/m/b");
    EXPECT_TRUE(f.player.Flags.Play);
    EXPECT_TRUE(f.player.Flags.Del);
    EXPECT_EQ(f.files.state.at("Dir.ini"), "/m/previous.mp3");
}

TEST(Add, BeforeAnythingPlayedNoLineIsSelectedAndThePlayFlagStays) {
    AddFixture f;
    f.add(kThree);
    EXPECT_EQ(f.viewLines().size(), 3u);
    EXPECT_EQ(f.player.ViewList.selection(), TextList::kNone);
    EXPECT_FALSE(f.player.Flags.Play);
    EXPECT_FALSE(f.player.Flags.Del);
    EXPECT_EQ(f.files.state.at("Dir.ini"), "/music/a.mp3");
}

TEST(Add, TheSameFileTwiceIsListedTwice) {
    AddFixture f;
    f.add(Entries{"/m/a.mp3"});
    f.add(Entries{"/m/a.mp3"});
    EXPECT_EQ(f.paths(), (Entries{"/m/a.mp3", "/m/a.mp3"}));
}

TEST(Add, AFailedRememberedPathWriteKeepsTheEntries) {
    AddFixture f;
    f.files.failWrites = true;
    f.add(kThree);
    EXPECT_EQ(f.paths(), kThree);
    EXPECT_EQ(f.player.LastFilePath, "/music/a.mp3");
    EXPECT_FALSE(f.files.state.contains("Dir.ini"));
}

TEST(Add, ARememberedPathIsStoredAsItsBytesAlone) {
    AddFixture f;
    f.add(Entries{"/mnt/c/a b.mp3"});
    EXPECT_EQ(f.files.state.at("Dir.ini"), "/mnt/c/a b.mp3");
    EXPECT_EQ(f.files.state.at("Dir.ini").size(), 14u);
}

TEST(AddAndDrop, NamesWithALineBreakOrANulAreSkipped) {
    AddFixture f;
    f.add(Entries{"/m/one\ntwo.mp3", "/m/ok.mp3", "/m/cr\r.mp3", std::string("/m/a\0b", 6)});
    f.player.DropFileTarget1Drop({"/m/drop\n.mp3", std::string("/a\0b", 4), "/m/dropped.mp3"});
    EXPECT_EQ(f.paths(), (Entries{"/m/ok.mp3", "/m/dropped.mp3"}));
    EXPECT_EQ(f.player.TrackCount, "2");
}

TEST(Drop, AppendsFilesAndFoldersInTheOrderDelivered) {
    PlayerFixture f;
    f.load({"/m/a"});
    f.player.DropFileTarget1Drop({"/home/u/Music", "/home/u/z.wav", "/home/u/b.mp3"});
    EXPECT_EQ(f.paths(), (Entries{"/m/a", "/home/u/Music", "/home/u/z.wav", "/home/u/b.mp3"}));
    EXPECT_EQ(f.viewLines(), (Entries{"1. /m/a", "2. Music", "3. z.wav", "4. b.mp3"}));
    EXPECT_EQ(f.player.TrackCount, "4");
    EXPECT_FALSE(f.files.state.contains("Dir.ini"));
    EXPECT_EQ(f.player.LastFilePath, "");
}

TEST(Drop, WhileATrackPlaysItsLineStaysSelected) {
    PlayerFixture f;
    f.load({"/m/a", "/m/b"});
    f.player.CurrentNumber = "2";
    f.player.DropFileTarget1Drop({"/m/c"});
    EXPECT_EQ(f.player.CurrentNumber, "2");
    EXPECT_EQ(f.player.ViewList.selection(), 1);
    EXPECT_EQ(f.player.PathList.selection(), 1);
    EXPECT_TRUE(f.player.Flags.Next);
}

TEST(Drop, BeforeAnythingPlayedSetsNoFlags) {
    PlayerFixture f;
    f.player.DropFileTarget1Drop({"/m/a"});
    EXPECT_EQ(f.paths(), (Entries{"/m/a"}));
    const CommandFlags& flags = f.player.Flags;
    EXPECT_FALSE(flags.Play || flags.Del || flags.Next || flags.Prev);
}
