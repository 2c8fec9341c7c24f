#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "playlist/added_names.h"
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
    // Every format the player takes from a folder, the old ones first, in their order.
    const std::string& supported = shown.filters[0].patterns;
    EXPECT_TRUE(supported.starts_with("*.wav;*.mp3;*.au;*.snd;*.avi;*.mpeg;*.mpg;*.wmv;"));
    std::set<std::string> patterns;
    for (std::size_t start = 0; start <= supported.size();) {
        const std::size_t end = std::min(supported.find(';', start), supported.size());
        const std::string pattern = supported.substr(start, end - start);
        EXPECT_TRUE(pattern.starts_with("*.") && isMediaFileName("a" + pattern.substr(1)))
            << pattern;
        patterns.insert(pattern);
        start = end + 1;
    }
    for (const char* pattern : {"*.ogg", "*.flac", "*.opus", "*.m4a", "*.mp4", "*.wmv"}) {
        EXPECT_TRUE(patterns.contains(pattern)) << pattern;
    }
    const std::vector<std::pair<std::string, std::string>> rest = {
        {"All Files ", "*.*"}, {"*.wav", "*.wav"}, {"*.au", "*.au"},
        {"*.snd", "*.snd"},    {"*.mp3", "*.mp3"}, {"*.avi;*.mpeg;*.mpg", "*.avi;*.mpeg;*.mpg"},
        {"*.wmv", "*.wmv"}};
    for (std::size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(shown.filters[i + 1].description, rest[i].first);
        EXPECT_EQ(shown.filters[i + 1].patterns, rest[i].second);
    }
}

// Open Play List shows every play list that a drop or the command line takes.
TEST(Add, OpenPlayListsFilterTakesEveryPlayListFormat) {
    AddFixture f;
    ASSERT_EQ(f.player.OpenDialog2.filters.size(), 1u);
    EXPECT_EQ(f.player.OpenDialog2.filters[0].description, "*.m3u;*.m3u8;*.wls");
    EXPECT_EQ(f.player.OpenDialog2.filters[0].patterns, "*.m3u;*.m3u8;*.wls");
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

// Add says what it could not take, once the rest is in; a drop leaves such names out.
TEST(AddAndDrop, NamesWithALineBreakOrANulAreSkipped) {
    AddFixture f;
    try {
        f.add(Entries{"/m/one\ntwo.mp3", "/m/ok.mp3", "/m/cr\r.mp3", std::string("/m/a\0b", 6),
                      "/" + std::string(5000, 'n')});
        ADD_FAILURE() << "nothing said";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(),
                     "A file name with a line break cannot be a playlist entry.\n"
                     "A file name with a NUL byte cannot be a playlist entry.\n"
                     "A file name longer than 4,095 bytes cannot be a playlist entry");
    }
    EXPECT_EQ(f.files.state.at("Dir.ini"), "/m/one\ntwo.mp3");
    f.player.DropFileTarget1Drop({"/m/drop\n.mp3", std::string("/a\0b", 4), "/m/dropped.mp3"});
    EXPECT_EQ(f.paths(), (Entries{"/m/ok.mp3", "/m/dropped.mp3"}));
    EXPECT_EQ(f.player.TrackCount, "2");
}

TEST(Drop, AppendsFilesInTheOrderDelivered) {
    PlayerFixture f;
    f.load({"/m/a"});
    f.player.DropFileTarget1Drop({"/home/u/notes", "/home/u/z.wav", "/home/u/b.mp3"});
    EXPECT_EQ(f.paths(), (Entries{"/m/a", "/home/u/notes", "/home/u/z.wav", "/home/u/b.mp3"}));
    EXPECT_EQ(f.viewLines(), (Entries{"1. /m/a", "2. notes", "3. z.wav", "4. b.mp3"}));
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

namespace {

// A player whose device opens every file named below.
struct OpenFixture : PlayerFixture {
    explicit OpenFixture(const Entries& playable) {
        for (const std::string& name : playable) {
            device.lengths[name] = 60'000;
        }
    }
};

}  // namespace

TEST(OpenFiles, AppendsAsADropAndPlaysTheFirstLineAppended) {
    OpenFixture f({"/m/a.wav", "/m/b.wav", "/new/c.wav"});
    f.load({"/m/a.wav", "/m/b.wav"});
    f.folders.addFile("/new/c.wav");
    f.folders.addFile("/new/d.txt");

    f.player.OpenFiles({"/new", "/m/e.wav"});

    EXPECT_EQ(f.paths(), (Entries{"/m/a.wav", "/m/b.wav", "/new/c.wav", "/m/e.wav"}));
    EXPECT_EQ(f.device.opened, (Entries{"/new/c.wav"}));
    EXPECT_EQ(f.device.Mode(), MediaDevice::kPlaying);
    EXPECT_EQ(f.player.CurrentNumber, "3");
    EXPECT_EQ(f.player.CurrentPath, "/new/c.wav");
    EXPECT_EQ(f.player.TitleText, "3. c.wav");
    EXPECT_EQ(f.player.ViewList.selection(), 2);
    EXPECT_EQ(f.player.PathList.selection(), 2);
    EXPECT_TRUE(f.player.Flags.Stop && f.player.Flags.Pause && f.player.Flags.Next);
    // The next line follows when the track ends.
    EXPECT_TRUE(f.player.Timer1.enabled());
}

TEST(OpenFiles, WhileATrackPlaysTheFirstNewLineTakesOver) {
    OpenFixture f({"/m/a.wav", "/m/b.wav"});
    f.load({"/m/a.wav"});
    f.player.ViewList.select(0);
    f.player.ListBox1Click();
    f.player.ListBox1DblClick();
    f.run(3000);

    f.player.OpenFiles({"/m/b.wav"});

    EXPECT_EQ(f.device.opened, (Entries{"/m/a.wav", "/m/b.wav"}));
    EXPECT_EQ(f.player.CurrentNumber, "2");
    EXPECT_EQ(f.device.Position(), 0);
}

TEST(OpenFiles, WhenNothingIsAppendedNothingStartsOrMoves) {
    OpenFixture f({"/m/a.wav"});
    f.load({"/m/a.wav"});
    f.player.CurrentNumber = "1";
    f.folders.addFile("/empty/readme.txt");
    f.player.OpenFiles({"/empty", "/m/missing.m3u", "/m/bad\nname.wav"});
    EXPECT_EQ(f.paths(), (Entries{"/m/a.wav"}));
    EXPECT_TRUE(f.device.opened.empty());
    EXPECT_EQ(f.player.CurrentNumber, "1");
}

TEST(OpenFiles, AFirstFileThatCannotBeOpenedStartsTheSkipCycleAsAPlayWould) {
    OpenFixture f({"/m/b.wav"});
    f.player.OpenFiles({"/m/broken.wav", "/m/b.wav"});
    EXPECT_TRUE(f.device.opened.empty());
    EXPECT_TRUE(f.player.Timer3.enabled());
    f.run(1000);
    EXPECT_EQ(f.device.opened, (Entries{"/m/b.wav"}));
}
