// The once-a-second monitor over the fake device and the virtual clock.
#include <gtest/gtest.h>

#include "tests/playback/playback_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// PlaybackFixture is not a test class itself, so tests that go through several cases can make a
// fresh one for each.
class Monitor : public PlaybackFixture, public ::testing::Test {
protected:
    // Runs until nothing is left to start, at most a minute.
    void runToTheEnd() {
        // Between two tracks the device is stopped while a timer is still to start the next one,
        // so looking at the device alone would end the loop too early. The count of 60 keeps a
        // list that goes round for ever from hanging the test.
        for (int second = 0; second < 60 && (device.Mode() == MediaDevice::kPlaying ||
                                             player.Timer1.enabled() || player.Timer3.enabled());
             ++second) {
            run(1000);
        }
        // Leaves time after the last stop for the timers that clear the flags, the slider and the
        // clock.
        run(2000);
    }
    void expectIdle() {
        EXPECT_NE(device.Mode(), MediaDevice::kPlaying);
        EXPECT_FALSE(player.Timer1.enabled());
        EXPECT_FALSE(player.Timer2.enabled());
        EXPECT_FALSE(player.Timer3.enabled());
        EXPECT_FALSE(player.Flags.Stop);
        EXPECT_FALSE(player.Flags.Pause);
        EXPECT_FALSE(player.PositionSlider.visible);
        EXPECT_FALSE(player.RemainingTimeVisible);
    }
};

// CurrentNumber counts from 1, so "3" is the line with index 2, and the list does not wrap to the
// first line by itself.
TEST_F(Monitor, PlaysTheListInTurnAndStopsAfterTheLastTrack) {
    tracks({"a.mp3", "b.mp3", "c.mp3"});
    play(0);
    runToTheEnd();
    EXPECT_EQ(opened(), (Strings{"a.mp3", "b.mp3", "c.mp3"}));
    EXPECT_EQ(player.CurrentNumber, "3");
    expectIdle();
}

TEST_F(Monitor, WhenTheLastTrackEndsTheFlagsSliderAndClockClearWithinASecond) {
    tracks({"a.mp3", "b.mp3"});
    play(1);
    EXPECT_TRUE(player.RemainingTimeVisible || player.Flags.Stop);
    run(kTrackMs);  // the device stops as the last second passes
    run(1000);
    EXPECT_EQ(opened(), Strings{"b.mp3"});
    expectIdle();
}

// With skipped set, a plays, b fails and the skip timer starts c; without it, c is started
// directly. Either way c must be opened once and nothing after it.
TEST_F(Monitor, ALastTrackThatEndsBeforeTheWatchersFirstTickIsNotFollowed) {
    // The last line starts afresh, from the skip timer or the user, and is over within a second.
    for (bool skipped : {true, false}) {
        PlaybackFixture f;
        f.tracks({"a.mp3", "b.mp3", "c.mp3"}, skipped ? Strings{"b.mp3"} : Strings{});
        // Shorter than the 1000 ms between ticks, so the track is already over at the first tick
        // that looks at it.
        f.device.lengths["c.mp3"] = 600;
        f.play(skipped ? 0 : 2);
        // A fixed 30 seconds rather than a wait for the end, which gives a track wrongly started
        // again time to show up in the opened list.
        for (int second = 0; second < 30; ++second) {
            f.run(1000);
        }
        EXPECT_EQ(f.opened(), skipped ? (Strings{"a.mp3", "c.mp3"}) : Strings{"c.mp3"});
        EXPECT_FALSE(f.player.Timer1.enabled());
        EXPECT_FALSE(f.player.Timer3.enabled());
    }
}

TEST_F(Monitor, AFileInTheMiddleThatCannotBeOpenedIsSkippedASecondLater) {
    tracks({"a.mp3", "b.mp3", "c.mp3"}, {"b.mp3"});
    play(0);
    // The watcher notices the end of a at its tick and b fails at once.
    run(kTrackMs);
    EXPECT_EQ(opened(), Strings{"a.mp3"});
    EXPECT_TRUE(player.Timer3.enabled());
    // One second for the skip timer to fire, which steps over b and starts c.
    run(1000);
    EXPECT_EQ(opened(), (Strings{"a.mp3", "c.mp3"}));
    EXPECT_EQ(device.Mode(), MediaDevice::kPlaying);
    runToTheEnd();
    EXPECT_EQ(opened(), (Strings{"a.mp3", "c.mp3"}));
    expectIdle();
}

// After a ends, b fails and the skip leads to c, which fails as well. The number "3" shows that c
// was tried, although opened() lists only files that did open.
TEST_F(Monitor, ASkipCycleThatReachesAFailingLastLineStopsThere) {
    tracks({"a.mp3", "b.mp3", "c.mp3"}, {"b.mp3", "c.mp3"});
    play(0);
    runToTheEnd();
    EXPECT_EQ(opened(), Strings{"a.mp3"});
    EXPECT_EQ(player.CurrentNumber, "3");
    EXPECT_FALSE(player.Timer1.enabled());
    EXPECT_FALSE(player.Timer3.enabled());
    EXPECT_FALSE(device.isOpen());
}

// Every file fails, so without the click the skip timer would go from line to line and the 3
// seconds would carry the number past "1".
TEST_F(Monitor, ClickingALineEndsASkipCycle) {
    tracks({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}, {"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    play(0);
    EXPECT_TRUE(player.Timer3.enabled());
    click(0);
    run(3000);
    EXPECT_EQ(player.CurrentNumber, "1");
}

TEST_F(Monitor, LinesAddedWhileTheLastLinePlaysArePlayedInTurn) {
    tracks({"a.mp3", "b.mp3"});
    play(1);
    run(2000);
    // With no line after the playing one the watcher has switched itself off, and still c has to
    // follow b once it is added.
    EXPECT_FALSE(player.Timer1.enabled());

    // c did not come in through tracks(), so its length is given here.
    device.lengths["c.mp3"] = kTrackMs;
    player.DropFileTarget1Drop({"c.mp3"});
    runToTheEnd();
    EXPECT_EQ(opened(), (Strings{"b.mp3", "c.mp3"}));
    expectIdle();
}

// The click selects c while a plays. Following the selection would leave b out, or play the list
// in another order.
TEST_F(Monitor, TheNextTrackFollowsThePlayingOneNotTheUsersSelection) {
    tracks({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    play(0);
    run(1000);
    click(2);
    runToTheEnd();
    EXPECT_EQ(opened(), (Strings{"a.mp3", "b.mp3", "c.mp3", "d.mp3"}));
}

TEST_F(Monitor, InItsLastSecondsThePlayingLineIsSelectedAgain) {
    const struct {
        const char* remaining;
        bool selected;
        bool del;
    } cases[] = {{"3", false, false}, {"2", true, false}, {"1", true, true}, {"0", true, false}};
    for (const auto& c : cases) {
        PlaybackFixture f;
        f.tracks({"a.mp3", "b.mp3", "c.mp3"});
        f.play(1);
        f.player.ViewList.select(2);
        // The flags start cleared, so one that is set afterwards was set by this tick.
        f.player.Flags = CommandFlags{};
        f.player.RemainingSecondsText = c.remaining;
        // Called directly instead of through the virtual clock, so that no other timer rewrites
        // the remaining seconds first.
        f.player.Timer1Timer();
        EXPECT_EQ(f.player.ViewList.selection(), c.selected ? 1 : 2) << c.remaining;
        EXPECT_EQ(f.player.Flags.Play, c.selected) << c.remaining;
        EXPECT_EQ(f.player.Flags.Del, c.del) << c.remaining;
    }
}

TEST_F(Monitor, TheTrackerFollowsTheDeviceAndLeavesTheSliderAloneWithNoFileOpen) {
    tracks({"a.mp3", "b.mp3"});
    play(0);
    run(2000);
    EXPECT_EQ(player.PositionSlider.maximum, kTrackMs);
    EXPECT_EQ(player.PositionSlider.value, 2000);

    player.Button9Click();
    // Values the tracker would replace with the device's own if it still wrote to the slider.
    player.PositionSlider = SliderState{7, 0, 9, true};
    player.Timer2Timer();
    EXPECT_EQ(player.PositionSlider.value, 7);
    EXPECT_EQ(player.PositionSlider.maximum, 9);
}

// The remaining time is divided by 999 and cut off: 2997 left gives 3 seconds, 2996 gives 2. The
// clock stops at 23:59:59, but the seconds text has no cap, so 2000000000 gives 2002002.
TEST_F(Monitor, TheClockCountsWholeSecondsOf999UnitsUpToTheCap) {
    const struct {
        int lengthMs;
        int positionMs;
        const char* seconds;
        const char* clock;
    } cases[] = {
        {215000, 0, "215", "0:03:35"},         {10000, 10000 - 2997, "3", "0:00:03"},
        {10000, 10000 - 2996, "2", "0:00:02"}, {3600 * 999, 0, "3600", "1:00:00"},
        {86400 * 999, 0, "86400", "23:59:59"}, {2000000000, 0, "2002002", "23:59:59"},
    };
    for (const auto& c : cases) {
        PlaybackFixture f;
        f.device.lengths["a.mp3"] = c.lengthMs;
        f.load({"a.mp3"});
        f.play(0);
        f.device.SetPosition(c.positionMs);
        f.player.Timer7Timer();
        EXPECT_EQ(f.player.RemainingSecondsText, c.seconds) << c.lengthMs;
        EXPECT_EQ(f.player.RemainingTimeText, c.clock) << c.lengthMs;
    }
}

// (1000 - 3000) / 999 is cut towards zero to -2. The length comes from TrackLengthMs, which is why
// the test can make it shorter than the position.
TEST_F(Monitor, ANegativeRemainderKeepsTheClockText) {
    tracks({"a.mp3"});
    play(0);
    player.RemainingTimeText = "0:00:04";
    player.TrackLengthMs = 1000;
    device.SetPosition(3000);
    player.Timer7Timer();
    EXPECT_EQ(player.RemainingSecondsText, "-2");
    EXPECT_EQ(player.RemainingTimeText, "0:00:04");
}

TEST_F(Monitor, TheClockAndTheSliderShowOnlyWhileATrackPlays) {
    tracks({"a.mp3", "b.mp3"});
    run(1000);
    EXPECT_FALSE(player.RemainingTimeVisible);
    EXPECT_FALSE(player.PositionSlider.visible);
    play(0);
    run(1000);
    EXPECT_TRUE(player.RemainingTimeVisible);
    EXPECT_TRUE(player.PositionSlider.visible);
    EXPECT_EQ(player.RemainingTimeText, "0:00:04");
}

TEST_F(Monitor, TheRefreshersFollowTheList) {
    tracks({"a.mp3"});
    // All flags start set, so a false one below was cleared by a refresher.
    player.Flags = CommandFlags{true, true, true, true, true, true, true};
    // With no line selected only the commands that need one go off; the list still has a line, so
    // Clear and Next stay.
    player.ViewList.select(-1);
    run(1000);
    EXPECT_FALSE(player.Flags.Play);
    EXPECT_FALSE(player.Flags.Del);
    EXPECT_TRUE(player.Flags.Clear);
    EXPECT_TRUE(player.Flags.Next);

    player.Label9Click();
    player.Flags = CommandFlags{true, true, true, true, true, true, true};
    // Armed by hand, to show that a refresher also stops a skip that has nothing left to go to.
    player.Timer3.setEnabled(true);
    run(1000);
    EXPECT_FALSE(player.Flags.Clear || player.Flags.Prev || player.Flags.Next);
    EXPECT_FALSE(player.Timer3.enabled());
}

}  // namespace
