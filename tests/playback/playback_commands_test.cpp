// The playback commands over the fake device: what each leaves in the player and the device.
#include <gtest/gtest.h>

#include "tests/playback/playback_fixture.h"
#include "ui/key_codes.h"

namespace {

using Strings = std::vector<std::string>;

// Joins the shared fixture to a test class and adds nothing of its own.
class PlaybackCommands : public PlaybackFixture, public ::testing::Test {};

// The index 1 shows as "2" in both numbers, since they count from 1. The search folder is the
// list's path without its file name.
TEST_F(PlaybackCommands, PlayOpensTheSelectedLineAndStartsTheTrackers) {
    tracks({"a.mp3", "b.mp3", "c.mp3"});
    player.LastPlaylistPath = "/lists/mine.wls";
    play(1);

    EXPECT_EQ(opened(), Strings{"b.mp3"});
    EXPECT_EQ(device.searchFolder, "/lists");
    EXPECT_EQ(device.Mode(), MediaDevice::kPlaying);
    EXPECT_EQ(player.CurrentNumber, "2");
    EXPECT_EQ(player.SelectedNumber, "2");
    EXPECT_EQ(player.CurrentPath, "b.mp3");
    EXPECT_EQ(player.TitleText, player.ViewList.text(1));
    EXPECT_EQ(player.TrackCount, "3");
    EXPECT_EQ(player.TrackLengthMs, kTrackMs);
    EXPECT_TRUE(player.Timer1.enabled());
    EXPECT_TRUE(player.Timer2.enabled());
    EXPECT_FALSE(player.Timer3.enabled());
    EXPECT_TRUE(player.Timer7.enabled());
    EXPECT_TRUE(player.Flags.Stop);
    EXPECT_TRUE(player.Flags.Pause);
    EXPECT_TRUE(player.PositionSlider.visible);
}

// There is no second line to go on to, so the watcher has nothing to wait for.
TEST_F(PlaybackCommands, PlayWithASingleLineLeavesTheWatcherOff) {
    tracks({"a.mp3"});
    play(0);
    EXPECT_EQ(device.Mode(), MediaDevice::kPlaying);
    EXPECT_FALSE(player.Timer1.enabled());
}

// The skip timer and the watcher are on, while the two timers that follow a playing track stay
// off. The slider goes from 40 back to 0, and the number moves to the failed line, so that the
// skip can go on from there.
TEST_F(PlaybackCommands, PlayOfAFileThatCannotBeOpenedArmsTheSkipTimer) {
    tracks({"a.mp3", "b.mp3"}, {"b.mp3"});
    player.PositionSlider.value = 40;
    play(1);

    EXPECT_TRUE(opened().empty());
    EXPECT_FALSE(device.isOpen());
    EXPECT_TRUE(player.Timer3.enabled());
    EXPECT_TRUE(player.Timer1.enabled());
    EXPECT_FALSE(player.Timer2.enabled());
    EXPECT_FALSE(player.Timer7.enabled());
    EXPECT_TRUE(player.Flags.Stop);
    EXPECT_EQ(player.PositionSlider.value, 0);
    EXPECT_EQ(player.CurrentNumber, "2");
}

// The click leaves a.mp3 as the current path, and taking the selection away from both lists does
// not clear it. No selection is index -1, which gives the number "0".
TEST_F(PlaybackCommands, PlayWithNoLineSelectedOpensThePathAsItStood) {
    tracks({"a.mp3", "b.mp3"});
    click(0);
    player.ViewList.select(-1);
    player.PathList.select(-1);
    player.Label2Click();

    EXPECT_EQ(opened(), Strings{"a.mp3"});
    EXPECT_EQ(player.SelectedNumber, "0");
    // The title cannot be taken from a selected line, so the skip timer is armed all the same.
    EXPECT_TRUE(player.Timer3.enabled());
}

// One press of Next or Prev. The name in what becomes part of the test's name, so it may hold only
// letters, digits and underscores and must differ from the others.
struct Step {
    const char* what;
    int playing;       // line started first
    int clicked;       // line the user selects afterwards, -1 for none
    bool next;         // Next, or Prev
    Strings expected;  // files opened by the step
};

class NextAndPrev : public PlaybackFixture, public ::testing::TestWithParam<Step> {};

TEST_P(NextAndPrev, StepFromTheTrackLastStarted) {
    const Step& step = GetParam();
    tracks({"a.mp3", "b.mp3", "c.mp3"});
    play(step.playing);
    // Drops the file opened by play(), so that only those of the step are compared.
    device.opened.clear();
    if (step.clicked >= 0) {
        click(step.clicked);
    }
    step.next ? player.Label15Click() : player.Label16Click();

    EXPECT_EQ(opened(), step.expected);
    EXPECT_EQ(device.Mode(), MediaDevice::kPlaying);
    EXPECT_TRUE(player.Flags.Play && player.Flags.Prev && player.Flags.Next && player.Flags.Del);
}

// Next after the last line wraps to the first. Prev from the first line goes to the last and opens
// it twice, which the expected list states as two entries.
INSTANTIATE_TEST_SUITE_P(
    Steps, NextAndPrev,
    ::testing::Values(Step{"NextFromTheMiddle", 1, -1, true, {"c.mp3"}},
                      Step{"NextWrapsFromTheLast", 2, -1, true, {"a.mp3"}},
                      Step{"NextIgnoresTheUsersSelection", 0, 2, true, {"b.mp3"}},
                      Step{"PrevFromTheMiddle", 1, -1, false, {"a.mp3"}},
                      Step{"PrevIgnoresTheUsersSelection", 2, 0, false, {"b.mp3"}},
                      Step{"PrevFromTheFirstPlaysTheLastTwice", 0, -1, false, {"c.mp3", "c.mp3"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PlaybackCommands, NextAndPrevBeforeAnythingHasPlayed) {
    const struct {
        int selected;
        bool next;
        Strings expected;
    } cases[] = {
        {1, true, {"c.mp3"}},
        {-1, true, {"a.mp3"}},
        {0, false, {"c.mp3", "c.mp3"}},
        {-1, false, {"c.mp3", "c.mp3"}},
    };
    for (const auto& c : cases) {
        PlaybackFixture f;
        f.tracks({"a.mp3", "b.mp3", "c.mp3"});
        f.player.ViewList.select(c.selected);
        c.next ? f.player.Label15Click() : f.player.Label16Click();
        EXPECT_EQ(f.opened(), c.expected) << c.selected << (c.next ? " Next" : " Prev");
    }
}

TEST_F(PlaybackCommands, NextWithAnEmptyListClearsTheStepFlags) {
    // All set beforehand, so that the four checked below can only be false because the command
    // cleared them.
    player.Flags = CommandFlags{true, true, true, true, true, true, true};
    player.Label15Click();
    EXPECT_FALSE(player.Flags.Play || player.Flags.Prev || player.Flags.Next || player.Flags.Del);
    EXPECT_TRUE(opened().empty());
}

TEST_F(PlaybackCommands, PauseTogglesAndDoesNothingWhileStoppedOrClosed) {
    player.Label4Click();  // no file open: swallowed
    tracks({"a.mp3"});
    play(0);
    player.Label4Click();
    EXPECT_EQ(device.Mode(), MediaDevice::kPaused);
    player.Label4Click();
    EXPECT_EQ(device.Mode(), MediaDevice::kPlaying);
    // Stopped on the device itself, so the file stays open and the player's own stop command has
    // no part in it. Pause must then neither pause nor start it.
    device.Stop();
    player.Label4Click();
    EXPECT_EQ(device.Mode(), MediaDevice::kStopped);
}

// Runs once in the middle of a track and once with no file opened, as the reset must not depend on
// the device having something to close.
TEST_F(PlaybackCommands, StopAndResetClearsEverythingWithOrWithoutAFileOpen) {
    for (bool playing : {true, false}) {
        PlaybackFixture f;
        f.tracks({"a.mp3", "b.mp3"});
        if (playing) {
            f.play(0);
            f.run(2000);
        }
        // Both texts are filled by hand, so that the run without a playing track has something to
        // clear too.
        f.player.RemainingSecondsText = "3";
        f.player.RemainingTimeText = "0:00:03";
        f.player.Label5Click();

        EXPECT_FALSE(f.device.isOpen());
        for (const Timer* timer :
             {&f.player.Timer1, &f.player.Timer2, &f.player.Timer3, &f.player.Timer7}) {
            EXPECT_FALSE(timer->enabled());
        }
        EXPECT_FALSE(f.player.Flags.Stop || f.player.Flags.Pause);
        EXPECT_FALSE(f.player.PositionSlider.visible);
        EXPECT_EQ(f.player.PositionSlider.value, 0);
        EXPECT_EQ(f.player.RemainingSecondsText, "");
        EXPECT_EQ(f.player.RemainingTimeText, "");
    }
}

// The two fallbacks clear different sets: Label1Click takes Pause and Stop and leaves Next, while
// Button5Click takes Next and Prev as well and leaves Play, Del and Clear.
TEST_F(PlaybackCommands, PrevFallbackAndKeyFallbackClearTheirFlags) {
    player.Flags = CommandFlags{true, true, true, true, true, true, true};
    player.ListBox1Hint = "x";
    player.Label1Click();
    EXPECT_EQ(player.ListBox1Hint, "");
    EXPECT_FALSE(player.Flags.Pause || player.Flags.Stop);
    EXPECT_TRUE(player.Flags.Next);

    player.Flags = CommandFlags{true, true, true, true, true, true, true};
    player.Button5Click();
    EXPECT_FALSE(player.Flags.Stop || player.Flags.Pause || player.Flags.Next || player.Flags.Prev);
    EXPECT_TRUE(player.Flags.Play && player.Flags.Del && player.Flags.Clear);
}

// The tracker's timer is off from the press to the release, or its next tick would move the slider
// back to the device's position under the user's hand.
TEST_F(PlaybackCommands, SeekingHoldsTheTrackerAndPlaysFromTheSlider) {
    tracks({"a.mp3"});
    play(0);
    player.Slider2MouseDown();
    EXPECT_FALSE(player.Timer2.enabled());
    player.Label4Click();  // paused: the seek plays all the same
    player.PositionSlider.setMaximum(kTrackMs);
    player.PositionSlider.setValue(3000);
    player.Slider2MouseUp();
    EXPECT_TRUE(player.Timer2.enabled());
    EXPECT_EQ(device.Mode(), MediaDevice::kPlaying);
    EXPECT_EQ(device.Position(), 3000);

    // Released at the right end: the device rewinds and the track starts again.
    player.PositionSlider.setValue(kTrackMs);
    player.Slider2MouseUp();
    EXPECT_EQ(device.Position(), 0);
    EXPECT_EQ(device.Mode(), MediaDevice::kPlaying);
}

TEST_F(PlaybackCommands, SeekingWithNoFileOpenLetsTheFailureEscape) {
    try {
        player.Slider2MouseUp();
        // Reached only when nothing was thrown, and leaves the test at once.
        FAIL() << "the seek did not fail";
    } catch (const MediaDeviceError& failure) {
        EXPECT_STREQ(failure.what(), "No MCI device open");
    }
    // The tracker's timer is on although the seek threw, so the failure does not leave it held as
    // during a drag.
    EXPECT_TRUE(player.Timer2.enabled());
}

TEST_F(PlaybackCommands, KeysAndDoubleClickPlayWhateverTheFlagsSay) {
    tracks({"a.mp3", "b.mp3"});
    // Both lists are set together, as the one holds the lines shown and the other the paths, and
    // select() on one does not stand for the other.
    player.ViewList.select(0);
    player.PathList.select(0);
    player.ListBox1KeyDown(key_codes::kEnter);
    EXPECT_EQ(opened(), Strings{"a.mp3"});

    // With every flag cleared the double click still plays, so the handlers do not ask the flags
    // for leave.
    player.Flags = CommandFlags{};
    player.ViewList.select(1);
    player.PathList.select(1);
    player.ListBox1DblClick();
    EXPECT_EQ(opened(), (Strings{"a.mp3", "b.mp3"}));

    player.ListBox1KeyDown(key_codes::kW);
    EXPECT_EQ(device.Mode(), MediaDevice::kPaused);
    // After W has only paused, Z closes the file, which isOpen() tells apart from a plain stop.
    player.ListBox1KeyDown(key_codes::kZ);
    EXPECT_FALSE(device.isOpen());
}

}  // namespace
