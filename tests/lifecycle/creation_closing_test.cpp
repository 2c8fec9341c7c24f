#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/player_fixture.h"

namespace {

using Entries = std::vector<std::string>;

}  // namespace

TEST(Creation, AFirstStartShowsAnEmptyListWithNoRememberedNames) {
    PlayerFixture f;
    f.player.FormCreate();
    EXPECT_TRUE(f.dropTarget.registered);
    EXPECT_EQ(f.volume.calls, (std::vector<int>{50, 50}));
    EXPECT_EQ(f.player.VolumeSlider.value, 50);
    EXPECT_TRUE(f.device.automatic);
    EXPECT_TRUE(f.paths().empty());
    EXPECT_TRUE(f.viewLines().empty());
    EXPECT_EQ(f.player.OpenDialog1.fileName, "");
    EXPECT_EQ(f.player.OpenDialog2.fileName, "");
    EXPECT_EQ(f.player.SaveDialog1.fileName, "PlayList");
    EXPECT_EQ(f.player.TrackCount, "");
    EXPECT_TRUE(f.files.state.empty());

    f.player.FormActivate();
    EXPECT_EQ(f.player.TrackCount, "0");
    const CommandFlags& flags = f.player.Flags;
    EXPECT_FALSE(flags.Play || flags.Pause || flags.Stop || flags.Del || flags.Clear ||
                 flags.Next || flags.Prev);
}

TEST(Creation, RestoresThePlaylistAndBothRememberedPaths) {
    PlayerFixture f;
    f.files.state["List.wl"] = "/m/a.mp3\r\n/m/b.mp3\r\n";
    f.files.state["Dir.ini"] = "/m/last added.mp3";
    f.files.state["Plst2.ini"] = "/lists/mix.m3u\n";
    f.player.FormCreate();
    EXPECT_EQ(f.paths(), (Entries{"/m/a.mp3", "/m/b.mp3"}));
    EXPECT_EQ(f.viewLines(), (Entries{"1. a.mp3", "2. b.mp3"}));
    EXPECT_EQ(f.player.ViewList.selection(), TextList::kNone);
    EXPECT_EQ(f.player.LastFilePath, "/m/last added.mp3");
    EXPECT_EQ(f.player.OpenDialog1.fileName, "/m/last added.mp3");
    // A remembered path is taken whole, its line break made CR LF.
    EXPECT_EQ(f.player.LastPlaylistPath, "/lists/mix.m3u\r\n");
    EXPECT_EQ(f.player.OpenDialog2.fileName, "/lists/mix.m3u\r\n");

    f.player.Flags.Next = true;
    f.player.FormActivate();
    EXPECT_EQ(f.player.TrackCount, "2");
    EXPECT_TRUE(f.player.Flags.Clear);
    EXPECT_TRUE(f.player.Flags.Next);
}

TEST(Creation, AMissingAddNameLeavesTheListLoadedAndThePlayListNameRead) {
    PlayerFixture f;
    f.files.state["List.wl"] = "/m/a.mp3";
    f.files.state["Plst2.ini"] = "/lists/mix.m3u";
    f.player.ListBox1Hint = "hint";
    f.player.FormCreate();
    EXPECT_EQ(f.paths(), (Entries{"/m/a.mp3"}));
    EXPECT_EQ(f.player.OpenDialog1.fileName, "");
    EXPECT_EQ(f.player.OpenDialog2.fileName, "/lists/mix.m3u");
    EXPECT_EQ(f.player.ListBox1Hint, "");
}

TEST(Creation, AnEmptyAutomaticListShowsAnEmptyList) {
    PlayerFixture f;
    f.files.state["List.wl"] = "";
    f.player.FormCreate();
    f.player.FormActivate();
    EXPECT_TRUE(f.viewLines().empty());
    EXPECT_EQ(f.player.TrackCount, "0");
    EXPECT_FALSE(f.player.Flags.Clear);
}

TEST(Closing, SavesThePlaylistReleasesTheDeviceAndHidesTheTrayIcon) {
    PlayerFixture f;
    f.load({"/m/a.mp3", "", "#x"});
    f.device.lengths["/m/a.mp3"] = 5000;
    f.device.SetFileName("/m/a.mp3");
    f.device.Open();
    f.device.Play();
    f.tray.iconVisible = true;
    f.player.FormClose();
    EXPECT_EQ(f.files.state.at("List.wl"), "/m/a.mp3\r\n\r\n#x\r\n");
    EXPECT_FALSE(f.device.isOpen());
    EXPECT_FALSE(f.tray.iconVisible);
}

TEST(Closing, AnEmptyPlaylistGivesAnEmptyFile) {
    PlayerFixture f;
    f.player.FormClose();
    ASSERT_TRUE(f.files.state.contains("List.wl"));
    EXPECT_EQ(f.files.state.at("List.wl"), "");
}

TEST(Closing, AnUnwritableListOrAnIdleDeviceDoesNotStopTheClose) {
    PlayerFixture f;
    f.load({"/m/a.mp3"});
    f.files.failWrites = true;
    f.tray.iconVisible = true;
    f.player.ListBox1Hint = "hint";
    EXPECT_NO_THROW(f.player.FormClose());
    EXPECT_FALSE(f.files.state.contains("List.wl"));
    EXPECT_FALSE(f.tray.iconVisible);
    EXPECT_EQ(f.player.ListBox1Hint, "");
}

TEST(Lifecycle, ThePlaylistSurvivesARestartByteForByte) {
    const std::string saved = "/m/caf\xE9.mp3\r\n\xFF\xFE garbage\r\n\r\nrel/x\r\n";
    PlayerFixture first;
    first.files.state["List.wl"] = saved;
    first.player.FormCreate();
    first.player.FormClose();
    first.player.FormDestroy();
    EXPECT_FALSE(first.dropTarget.registered);
    EXPECT_EQ(first.files.state.at("List.wl"), saved);

    PlayerFixture second;
    second.files.state = first.files.state;
    second.player.FormCreate();
    EXPECT_EQ(second.paths().size(), 4u);
}

TEST(Lifecycle, AnAutomaticListThatCannotBeReadIsKeptAndNeverReplaced) {
    const std::string old = "/m/old.mp3\r\n";
    const std::string both = "/m/old.mp3\r\n/m/new.mp3\r\n";
    const struct {
        const char* what;
        std::vector<std::string> unreadable;
        bool moveFails;
        Entries movedAside;
        std::string listAfterClose;
        // What the user is told when the window shows, in part; nothing when empty.
        std::string told;
    } cases[] = {
        {"a list that reads", {}, false, {}, both, ""},
        {"an unreadable list is moved aside",
         {"List.wl"},
         false,
         {old},
         "/m/new.mp3\r\n",
         "It is kept as List.wl.aside,"},
        {"a list that cannot even be moved is left alone",
         {"List.wl"},
         true,
         {},
         old,
         "List.wl could not be read and is left as it is"},
        {"an unreadable Add name moves nothing", {"Dir.ini"}, false, {}, both, ""},
    };
    for (const auto& c : cases) {
        PlayerFixture f;
        f.files.state["List.wl"] = old;
        f.files.state["Dir.ini"] = "/m/added.mp3";
        f.files.unreadable.insert(c.unreadable.begin(), c.unreadable.end());
        f.files.failMoves = c.moveFails;
        f.player.FormCreate();
        EXPECT_EQ(f.files.movedAside, c.movedAside) << c.what;
        if (c.told.empty()) {
            EXPECT_NO_THROW(f.player.FormShow()) << c.what;
        } else {
            try {
                f.player.FormShow();
                ADD_FAILURE() << c.what << ": the user is not told";
            } catch (const Failure& failure) {
                EXPECT_NE(std::string(failure.what()).find(c.told), std::string::npos)
                    << failure.what();
            }
            // Once only.
            EXPECT_NO_THROW(f.player.FormShow()) << c.what;
        }

        // The session's own list, which the close saves unless it must not.
        f.player.PathList.append("/m/new.mp3");
        f.player.FormClose();
        EXPECT_EQ(f.files.state.at("List.wl"), c.listAfterClose) << c.what;
    }
}
