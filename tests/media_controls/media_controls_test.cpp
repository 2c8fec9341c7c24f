// The player as the desktop's media controls drive it, on fakes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <unistd.h>

#include "playback/media_device.h"
#include "tests/media_controls/playing_controls.h"

namespace {

using Check = std::function<bool(PlayingControls&)>;

void stopAndReset(PlayingControls& f) {
    f.player.Button9Click();
}
void pause(PlayingControls& f) {
    f.player.Label4Click();
}
void keepPlaying(PlayingControls&) {}

bool isPlaying(PlayingControls& f) {
    return f.device.Mode() == MediaDevice::kPlaying;
}

struct CommandCase {
    const char* name;
    MediaCommand command;
    void (*prepare)(PlayingControls&);
    bool CommandFlags::*flag;
    Check ran;
};

const CommandCase kCommandCases[] = {
    {"Play on a stopped track starts the selected line", MediaCommand::Play, stopAndReset,
     &CommandFlags::Play, [](auto& f) { return isPlaying(f) && f.device.opened.size() == 2; }},
    {"Play on a paused track resumes it", MediaCommand::Play, pause, &CommandFlags::Play,
     [](auto& f) { return isPlaying(f) && f.device.opened.size() == 1; }},
    {"PlayPause on a playing track pauses it", MediaCommand::PlayPause, keepPlaying,
     &CommandFlags::Pause, [](auto& f) { return f.device.Mode() == MediaDevice::kPaused; }},
    {"PlayPause on a paused track resumes it", MediaCommand::PlayPause, pause, &CommandFlags::Play,
     [](auto& f) { return isPlaying(f) && f.device.opened.size() == 1; }},
    {"PlayPause on a stopped track plays", MediaCommand::PlayPause, stopAndReset,
     &CommandFlags::Play, [](auto& f) { return isPlaying(f) && f.device.opened.size() == 2; }},
    {"Pause pauses", MediaCommand::Pause, keepPlaying, &CommandFlags::Pause,
     [](auto& f) { return f.device.Mode() == MediaDevice::kPaused; }},
    {"Stop stops and resets", MediaCommand::Stop, keepPlaying, &CommandFlags::Stop,
     [](auto& f) { return !f.device.isOpen() && !f.player.PositionSlider.visible; }},
    {"Next plays the next line", MediaCommand::Next, keepPlaying, &CommandFlags::Next,
     [](auto& f) { return isPlaying(f) && f.player.CurrentNumber == "3"; }},
    {"Previous plays the line before", MediaCommand::Previous, keepPlaying, &CommandFlags::Prev,
     [](auto& f) { return isPlaying(f) && f.player.CurrentNumber == "1"; }},
};

TEST(MediaCommands, EachRunsWhatItsButtonRunsAndNothingWhileItsFlagIsOff) {
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.name);
        {
            PlayingControls f;
            c.prepare(f);
            f.player.Flags.*c.flag = false;
            const auto before = f.snapshot();
            f.controls.run(c.command);
            EXPECT_EQ(f.snapshot(), before);
        }
        {
            PlayingControls f;
            c.prepare(f);
            f.player.Flags.*c.flag = true;
            f.controls.run(c.command);
            EXPECT_TRUE(c.ran(f));
        }
    }
}

TEST(MediaCommands, PlayLeavesAPlayingTrackAloneAndPauseOneThatDoesNotPlay) {
    const struct {
        const char* name;
        MediaCommand command;
        void (*prepare)(PlayingControls&);
    } cases[] = {
        {"Play while playing", MediaCommand::Play, keepPlaying},
        {"Pause while paused", MediaCommand::Pause, pause},
        {"Pause while stopped", MediaCommand::Pause, stopAndReset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayingControls f;
        c.prepare(f);
        f.player.Flags = CommandFlags{true, true, true, true, true, true, true};
        const auto before = f.snapshot();
        f.controls.run(c.command);
        EXPECT_EQ(f.snapshot(), before);
    }
}

TEST(MediaSeeking, SeekMovesFromTheLivePositionWithinTheTrackAndPastItsEndToTheNextLine) {
    PlayingControls f;
    f.run(10000);
    EXPECT_TRUE(f.controls.seekBy(5'000'000));
    EXPECT_EQ(f.device.Position(), 15000);
    EXPECT_TRUE(isPlaying(f));
    EXPECT_EQ(f.player.PositionSlider.value, 15000);

    EXPECT_TRUE(f.controls.seekBy(-20'000'000));
    EXPECT_EQ(f.device.Position(), 0);

    EXPECT_FALSE(f.controls.seekBy(61'000'000));
    EXPECT_EQ(f.player.CurrentNumber, "3");
    EXPECT_EQ(f.device.opened.back(), "/music/c.wav");
}

TEST(MediaSeeking, ASeekInTheTracksFirstSecondReachesAsFarAsTheTrack) {
    // The position tracker has not yet given the slider the track's length.
    PlayingControls f;
    EXPECT_TRUE(f.controls.seekBy(30'000'000));
    EXPECT_EQ(f.device.Position(), 30000);
}

TEST(MediaSeeking, SetPositionSeeksInTheCurrentTrackOnly) {
    const std::string current = "/org/wavelark/Track/2";
    const struct {
        std::string trackId;
        long long positionUs;
        bool moved;
        int position;
    } cases[] = {
        {current, 20'000'000, true, 20000},
        {"/org/wavelark/Track/1", 20'000'000, false, 3000},
        {MediaStatus::kNoTrack, 20'000'000, false, 3000},
        {current, -1, false, 3000},
        {current, 60'000'001, false, 3000},
        // At the very end the device rewinds as it plays, as with the slider at its right end.
        {current, 60'000'000, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trackId + " " + std::to_string(c.positionUs));
        PlayingControls f;
        f.run(3000);
        EXPECT_EQ(f.controls.setPosition(c.trackId, c.positionUs), c.moved);
        EXPECT_EQ(f.device.Position(), c.position);
    }
}

TEST(MediaSeeking, NothingSeeksWhileThePositionSliderIsHidden) {
    PlayingControls f;
    stopAndReset(f);
    const auto before = f.snapshot();
    EXPECT_FALSE(f.controls.seekBy(1'000'000));
    EXPECT_FALSE(f.controls.setPosition("/org/wavelark/Track/2", 1'000'000));
    EXPECT_EQ(f.snapshot(), before);
}

TEST(MediaOpenFile, AppendsTheFileAndPlaysItsLineWhateverTheFlagsSay) {
    PlayingControls f;
    f.device.lengths["/new/d e.wav"] = 1000;
    f.player.Flags = CommandFlags{};
    EXPECT_EQ(f.controls.openFile("/new/d e.wav"), list_format::EntryFault::kNone);
    EXPECT_EQ(f.paths(), (std::vector<std::string>{"/music/a.wav", "/music/b.wav", "/music/c.wav",
                                                   "/new/d e.wav"}));
    EXPECT_EQ(f.player.ViewList.selection(), 3);
    EXPECT_EQ(f.player.CurrentNumber, "4");
    EXPECT_EQ(f.device.opened.back(), "/new/d e.wav");
    EXPECT_TRUE(isPlaying(f));
}

TEST(MediaOpenFile, RefusesANameThatCannotBeAnEntryAndSaysWhy) {
    using list_format::EntryFault;
    const std::pair<std::string, EntryFault> cases[] = {
        {"/a\nb.wav", EntryFault::kLineBreak},
        {"/a\rb.wav", EntryFault::kLineBreak},
        {"/a.wav\r\n", EntryFault::kLineBreak},
        {std::string("/a\0b.wav", 8), EntryFault::kNul},
        {"/" + std::string(5000, 'a') + ".wav", EntryFault::kTooLong},
    };
    for (const auto& [name, fault] : cases) {
        PlayingControls f;
        const auto before = f.snapshot();
        EXPECT_EQ(f.controls.openFile(name), fault) << name.size();
        EXPECT_EQ(f.snapshot(), before);
    }
}

TEST(MediaStatusOf, BeforeAnyTrackThereIsNone) {
    PlayerFixture f;
    f.load({"/music/a.wav"});
    const MediaStatus status = MediaControls(f.player).status();
    EXPECT_EQ(status.playback, MediaStatus::Playback::Stopped);
    EXPECT_EQ(status.trackId, MediaStatus::kNoTrack);
    EXPECT_EQ(status.filePath, "");
    EXPECT_FALSE(status.canPlay || status.canPause || status.canGoNext || status.canGoPrevious ||
                 status.canSeek);
}

TEST(MediaStatusOf, DescribesTheTrackLastStartedAndWhatThePlayerCanDo) {
    PlayingControls f;
    f.player.SetVolumeSliderValue(51);
    MediaStatus status = f.controls.status();
    EXPECT_EQ(status.playback, MediaStatus::Playback::Playing);
    EXPECT_EQ(status.trackId, "/org/wavelark/Track/2");
    EXPECT_EQ(status.filePath, "/music/b.wav");
    EXPECT_EQ(status.tags, MediaTags{.title = "b.wav"}) << "a file without tags goes by its name";
    EXPECT_EQ(status.lengthUs, 60'000'000);
    EXPECT_DOUBLE_EQ(status.volume, 0.2);
    EXPECT_TRUE(status.canPlay && status.canPause && status.canGoNext && status.canGoPrevious &&
                status.canSeek);

    pause(f);
    EXPECT_EQ(f.controls.status().playback, MediaStatus::Playback::Paused);
    stopAndReset(f);
    status = f.controls.status();
    EXPECT_EQ(status.playback, MediaStatus::Playback::Stopped);
    EXPECT_FALSE(status.canPause || status.canSeek);
    EXPECT_EQ(status.trackId, "/org/wavelark/Track/2");
}

TEST(MediaStatusOf, TheTagsAreTheOpenFilesOwnAndStayWithTheTrackWhenStopped) {
    const MediaTags tagged{.title = "Third Song",
                           .artist = "The Band",
                           .album = "Record",
                           .genre = "Jazz",
                           .trackNumber = 3};
    const struct {
        const char* name;
        MediaTags tags;
        MediaTags shown;
    } cases[] = {
        {"every tag", tagged, tagged},
        {"no title", {.artist = "The Band"}, {.title = "c.wav", .artist = "The Band"}},
        {"no tags", {}, {.title = "c.wav"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayingControls f;
        f.device.tags["/music/c.wav"] = c.tags;
        EXPECT_EQ(f.controls.status().tags, MediaTags{.title = "b.wav"});
        f.controls.run(MediaCommand::Next);
        EXPECT_EQ(f.controls.status().tags, c.shown);
        // Stop lets the file go; the track is still the one it was.
        stopAndReset(f);
        ASSERT_EQ(f.device.Mode(), MediaDevice::kNotReady);
        EXPECT_EQ(f.controls.status().tags, c.shown);
        f.controls.run(MediaCommand::Previous);
        EXPECT_EQ(f.controls.status().tags, MediaTags{.title = "b.wav"});
    }
}

// The device stands stopped at the end of a track until the end-of-track watcher's next tick
// starts the next line: for the desktop the player plays on, until the last line has ended.
TEST(MediaStatusOf, ThePlayerPlaysOnBetweenTheTracksOfAnAdvance) {
    PlayingControls f;
    f.run(PlayingControls::kTrackMs - 1000);
    f.device.advance(1000);
    ASSERT_EQ(f.device.Mode(), MediaDevice::kStopped);
    MediaStatus status = f.controls.status();
    EXPECT_EQ(status.playback, MediaStatus::Playback::Playing);
    EXPECT_EQ(status.trackId, "/org/wavelark/Track/2");

    f.run(1000);
    status = f.controls.status();
    EXPECT_EQ(status.playback, MediaStatus::Playback::Playing);
    EXPECT_EQ(status.trackId, "/org/wavelark/Track/3");

    f.run(PlayingControls::kTrackMs - 1000);
    f.device.advance(1000);
    EXPECT_EQ(f.controls.status().playback, MediaStatus::Playback::Stopped)
        << "no line after the last";

    // A track stopped by the user, or by a list of one line, has no advance to wait for.
    PlayingControls stopped;
    stopped.player.Timer1.setEnabled(false);
    stopped.device.Stop();
    EXPECT_EQ(stopped.controls.status().playback, MediaStatus::Playback::Stopped);
}

TEST(MediaStatusOf, ARelativeEntryIsTheFileBesideItsPlayListAsTheDeviceOpensIt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("media_controls_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream((folder / "near.wav").string()).put('x');
    PlayingControls f;
    f.player.LastPlaylistPath = (folder / "list.wls").string();
    f.player.CurrentPath = "near.wav";
    EXPECT_EQ(f.controls.status().filePath, (folder / "near.wav").string());
    std::filesystem::remove_all(folder);
}

TEST(MediaVolume, MovesTheVolumeSliderWhichSetsTheVolume) {
    const struct {
        double volume;
        int slider;
    } cases[] = {
        {1.0, 255}, {0.5, 128}, {0.0, 0},
        {-0.5, 0},  {3.0, 255}, {std::numeric_limits<double>::quiet_NaN(), 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        PlayingControls f;
        f.player.SetVolumeSliderValue(50);
        f.volume.calls.clear();
        f.controls.setVolume(c.volume);
        EXPECT_EQ(f.player.VolumeSlider.value, c.slider);
        EXPECT_EQ(f.volume.calls, c.slider == 50 ? std::vector<int>{} : std::vector<int>{c.slider});
    }
}

TEST(MediaWindow, QuitClosesAsEscapeDoesAndRaiseShowsTheWindow) {
    PlayingControls f;
    f.controls.raise();
    f.controls.quit();
    EXPECT_EQ(f.fakeWindow.calls, (std::vector<std::string>{"showAndRaise", "close"}));
}

}  // namespace
