#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "playlist/list_format.h"
#include "tests/support/player_fixture.h"

namespace {

using Entries = std::vector<std::string>;
using namespace std::string_literals;

constexpr char kList[] = "/lists/mix.m3u";

// A player with a playlist of three entries, line 2 being the track last started.
struct PlayingFixture : PlayerFixture {
    PlayingFixture() {
        load({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
        player.CurrentNumber = "2";
        player.TrackCount = "3";
    }
    void openAnswering(std::optional<Entries> answer) {
        dialogs.answers.push_back(std::move(answer));
        player.OpenPlayList1Click();
    }
};

}  // namespace

TEST(AutomaticList, LoadsEveryLineAsAnEntryAndNumbersTheView) {
    PlayerFixture f;
    f.files.state["List.wl"] = "/m/a.mp3\r\n#not a comment here\r\n\r\nrel/b.ogg";
    f.player.Button7Click();
    EXPECT_EQ(f.paths(), (Entries{"/m/a.mp3", "#not a comment here", "", "rel/b.ogg"}));
    EXPECT_EQ(f.viewLines(), (Entries{"1. a.mp3", "2. #not a comment here", "3. ", "4. b.ogg"}));
    EXPECT_EQ(f.player.ViewList.selection(), TextList::kNone);
}

TEST(AutomaticList, AListThatCannotBeReadLeavesThePlaylistAndIsSwallowed) {
    PlayerFixture f;
    f.player.ListBox1Hint = "hint";
    EXPECT_NO_THROW(f.player.Button7Click());
    EXPECT_TRUE(f.paths().empty());
    EXPECT_EQ(f.player.ListBox1Hint, "");
}

TEST(OpenPlayList, ReplacesThePlaylistWithThePathLinesOfAnM3u) {
    PlayingFixture f;
    f.files.user[kList] =
        "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:123,Artist - Title\r\n/m/x.mp3\r\n\r\n#EXTINF:1,B\r\n"
        "  #kept, blank first\r\n/m/caf\xE9.mp3\r\n";
    f.openAnswering(Entries{kList});
    EXPECT_EQ(f.paths(), (Entries{"/m/x.mp3", "/lists/  #kept, blank first", "/m/caf\xE9.mp3"}));
    EXPECT_EQ(f.viewLines(), (Entries{"1. x.mp3", "2.   #kept, blank first", "3. caf\xE9.mp3"}));
    EXPECT_EQ(f.player.TrackCount, "3");
    EXPECT_EQ(f.files.state.at("Plst2.ini"), kList);
    EXPECT_EQ(f.player.LastPlaylistPath, kList);
    EXPECT_EQ(f.player.OpenDialog2.fileName, kList);
}

TEST(OpenPlayList, SelectsTheEntryWithTheCurrentNumberOfTheNewList) {
    PlayingFixture f;
    f.files.user[kList] = "/n/1\n/n/2\n/n/3\n";
    f.openAnswering(Entries{kList});
    EXPECT_EQ(f.player.CurrentNumber, "2");
    EXPECT_EQ(f.player.ViewList.selection(), 1);
    EXPECT_EQ(f.player.PathList.selection(), 1);
    EXPECT_EQ(f.player.CurrentPath, "/n/2");
    EXPECT_EQ(f.player.SelectedNumber, "2");
}

TEST(OpenPlayList, BeforeAnythingPlayedNothingIsSelected) {
    PlayerFixture f;
    f.files.user[kList] = "/n/1\n/n/2\n";
    f.dialogs.answers.push_back(Entries{kList});
    f.player.OpenPlayList1Click();
    EXPECT_EQ(f.paths(), (Entries{"/n/1", "/n/2"}));
    EXPECT_EQ(f.player.ViewList.selection(), TextList::kNone);
    EXPECT_FALSE(f.player.Flags.Play);
    EXPECT_EQ(f.files.state.at("Plst2.ini"), kList);
}

TEST(OpenPlayList, AFileThatCannotBeOpenedChangesNothing) {
    PlayingFixture f;
    f.player.ViewList.select(1);
    f.player.PathList.select(1);
    try {
        f.openAnswering(Entries{"/lists/missing.wls"});
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "Cannot open file /lists/missing.wls");
    }
    EXPECT_EQ(f.paths(), (Entries{"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}));
    EXPECT_EQ(f.viewLines().size(), 3u);
    EXPECT_EQ(f.player.PathList.selection(), 1);
    EXPECT_FALSE(f.files.state.contains("Plst2.ini"));
}

TEST(OpenPlayList, ACancelStillDropsCommentsReselectsAndRewritesTheRememberedPath) {
    PlayingFixture f;
    f.load({"/m/a", "#comment", "#another", "/m/b", "/m/c"});
    f.player.CurrentNumber = "3";
    f.player.OpenDialog2.fileName = "/lists/last.wls";
    f.player.PathList.select(3);
    f.openAnswering(std::nullopt);
    EXPECT_EQ(f.paths(), (Entries{"/m/a", "/m/b", "/m/c"}));
    EXPECT_EQ(f.viewLines(), (Entries{"1. /m/a", "2. /m/b", "3. /m/c"}));
    EXPECT_EQ(f.player.TrackCount, "3");
    EXPECT_EQ(f.player.CurrentPath, "/m/c");
    EXPECT_EQ(f.files.state.at("Plst2.ini"), "/lists/last.wls");
}

TEST(OpenPlayList, ACancelWithNoNameWritesAnEmptyRememberedPath) {
    PlayingFixture f;
    f.openAnswering(std::nullopt);
    EXPECT_EQ(f.paths().size(), 3u);
    ASSERT_TRUE(f.files.state.contains("Plst2.ini"));
    EXPECT_EQ(f.files.state.at("Plst2.ini"), "");
}

TEST(OpenPlayList, ACurrentNumberBeyondTheNewListSelectsNothing) {
    PlayingFixture f;
    f.player.CurrentNumber = "7";
    f.files.user[kList] = "/n/1\n";
    f.openAnswering(Entries{kList});
    EXPECT_EQ(f.player.ViewList.selection(), TextList::kNone);
    EXPECT_EQ(f.player.PathList.selection(), TextList::kNone);
}

TEST(OpenPlayList, AFailedRememberedPathWriteSkipsTheReselection) {
    PlayingFixture f;
    f.files.user[kList] = "/n/1\n/n/2\n";
    f.files.failWrites = true;
    f.openAnswering(Entries{kList});
    EXPECT_EQ(f.paths(), (Entries{"/n/1", "/n/2"}));
    EXPECT_EQ(f.player.ViewList.selection(), 1);  // the direct selection of step 7
    EXPECT_EQ(f.player.CurrentPath, "");          // never reached ListBox1Click
    EXPECT_EQ(f.player.LastPlaylistPath, kList);
}

TEST(OpenPlayList, AGarbageFileGivesItsLinesUpToTheFirstNul) {
    PlayerFixture f;
    f.files.user[kList] = "\x01\x02\xFF\r\n\x80\x80\r#x\rend\0after"s;
    f.dialogs.answers.push_back(Entries{kList});
    f.player.OpenPlayList1Click();
    EXPECT_EQ(f.paths(), (Entries{"/lists/\x01\x02\xFF", "/lists/\x80\x80", "/lists/end"}));
}

// The player's own list keeps whatever it holds; a play list's line too long to be a path is left
// out and said so, once the rest is in.
TEST(OpenPlayList, ALineLongerThanAnEntryIsLeftOutAndSaidWhileTheAutomaticListKeepsIt) {
    const std::string huge = "/" + std::string(100'000, 'h');
    PlayerFixture own;
    own.files.state["List.wl"] = "/m/a.mp3\r\n" + huge + "\r\n";
    own.player.Button7Click();
    EXPECT_EQ(own.paths(), (Entries{"/m/a.mp3", huge}));

    PlayingFixture f;
    f.files.user[kList] = "/m/x.mp3\r\n" + huge + "\r\n/m/y.mp3\r\n";
    try {
        f.openAnswering(Entries{kList});
        ADD_FAILURE() << "nothing said";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(),
                     "A line of /lists/mix.m3u is left out: a file name longer than 4,095 bytes "
                     "cannot be a playlist entry");
    }
    EXPECT_EQ(f.paths(), (Entries{"/m/x.mp3", "/m/y.mp3"}));
    EXPECT_EQ(f.player.ViewList.selection(), 1);
    EXPECT_EQ(f.files.state.at("Plst2.ini"), kList);
}

TEST(SavePlayList, WritesTheListFormatToTheChosenFile) {
    PlayerFixture f;
    f.load({"a", "b"});
    f.dialogs.answers.push_back(Entries{"/lists/PlayList.wls"});
    f.player.Save1Click();
    EXPECT_EQ(f.files.user.at("/lists/PlayList.wls"), "a\r\nb\r\n");
    EXPECT_EQ(f.files.state.size(), 0u);
    EXPECT_EQ(f.player.SaveDialog1.fileName, "/lists/PlayList.wls");
}

TEST(SavePlayList, ADialogThatStartsAtPlayListAndACancelThatWritesNothing) {
    PlayerFixture f;
    f.load({"a"});
    f.player.Save1Click();
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    const FileDialog& shown = f.dialogs.shown.front();
    EXPECT_EQ(shown.title, "Save Play List");
    EXPECT_EQ(shown.fileName, "PlayList");
    EXPECT_EQ(shown.defaultExtension, "wls");
    EXPECT_TRUE(shown.saving);
    ASSERT_EQ(shown.filters.size(), 1u);
    EXPECT_EQ(shown.filters[0].patterns, "*.wls");
    EXPECT_TRUE(f.files.user.empty());
}

TEST(SavePlayList, AFileThatCannotBeCreatedReachesTheErrorBoxAndKeepsThePlaylist) {
    PlayerFixture f;
    f.load({"a", "b"});
    f.files.failWrites = true;
    f.dialogs.answers.push_back(Entries{"/ro/x.wls"});
    try {
        f.player.Save1Click();
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "Cannot create file /ro/x.wls");
    }
    EXPECT_EQ(f.paths(), (Entries{"a", "b"}));
}

TEST(SavePlayList, ASavedListOpensAgainLessItsCommentAndEmptyEntries) {
    PlayerFixture f;
    f.load({"/m/a", "#x", "", "/m/b"});
    f.dialogs.answers.push_back(Entries{"/l.wls"});
    f.player.Save1Click();
    f.dialogs.answers.push_back(Entries{"/l.wls"});
    f.player.OpenPlayList1Click();
    EXPECT_EQ(f.paths(), (Entries{"/m/a", "/m/b"}));
}

// A relative line is found beside the play list, wherever the player was started: a list opened
// from one folder and saved into another keeps every track.
TEST(OpenPlayList, ARelativeLineIsJoinedToThePlayListsFolderSoASavedListStillPlays) {
    PlayingFixture f;
    f.files.user["/home/u/lists/rel.m3u"] = "#EXTM3U\n../media/c.mp3\nsub/d.mp3\n/m/e.mp3\n";
    f.openAnswering(Entries{"/home/u/lists/rel.m3u"});
    const Entries joined{"/home/u/lists/../media/c.mp3", "/home/u/lists/sub/d.mp3", "/m/e.mp3"};
    EXPECT_EQ(f.paths(), joined);
    EXPECT_EQ(f.viewLines(), (Entries{"1. c.mp3", "2. d.mp3", "3. e.mp3"}));

    f.dialogs.answers.push_back(Entries{"/home/u/other/deep/saved.wls"});
    f.player.Save1Click();
    f.openAnswering(Entries{"/home/u/other/deep/saved.wls"});
    EXPECT_EQ(f.paths(), joined);

    // In the root folder, and where the folder in front makes a line too long to be a path.
    f.files.user["/root.m3u"] = "a.mp3\n" + std::string(list_format::kLongestEntry, 'n') + "\n";
    try {
        f.openAnswering(Entries{"/root.m3u"});
        ADD_FAILURE() << "nothing said";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(),
                     "A line of /root.m3u is left out: a file name longer than 4,095 bytes "
                     "cannot be a playlist entry");
    }
    EXPECT_EQ(f.paths(), (Entries{"/a.mp3"}));
}
