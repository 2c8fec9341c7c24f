// Starts that arrive faster than files open: a burst of them, coalesced, leaves the player as the
// same commands taken one by one do, and keeps it so as the timers run on.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/mpris/media_controls.h"
#include "tests/playback/playback_fixture.h"
#include "ui/dispatcher.h"
#include "ui/key_codes.h"

namespace {

using Strings = std::vector<std::string>;
using Kind = Dispatcher::Kind;

// A player whose every event, ticks too, enters through a dispatcher, as in the program; with
// coalescing, the dispatcher's posted calls wait in a queue until the test runs them.
struct DrivenPlayer : PlaybackFixture {
    RecordingErrorBox errors;
    Dispatcher dispatcher{errors, {}};
    MediaControls controls{player};
    std::deque<std::function<void()>> posted;

    explicit DrivenPlayer(bool coalescing) {
        clock.fireThrough([this](const std::function<void()>& tick) { dispatcher.dispatch(tick); });
        if (coalescing) {
            dispatcher.deferOpensOf(
                player, [this](std::function<void()> call) { posted.push_back(std::move(call)); });
        }
    }

    // The event loop, free again: every call posted so far, and those they post, run.
    void runPosted() {
        while (!posted.empty()) {
            const std::function<void()> call = std::move(posted.front());
            posted.pop_front();
            call();
        }
    }

    std::map<std::string, std::string> state() {
        const auto text = [](bool on) { return std::string(on ? "on" : "off"); };
        std::string entries;
        for (const std::string& path : paths()) {
            entries += path + "|";
        }
        const CommandFlags& f = player.Flags;
        return {
            {"entries", entries},
            {"path selection", std::to_string(player.PathList.selection())},
            {"view selection", std::to_string(player.ViewList.selection())},
            {"SelectedNumber", player.SelectedNumber},
            {"TrackCount", player.TrackCount},
            {"CurrentNumber", player.CurrentNumber},
            {"TitleText", player.TitleText},
            {"CurrentPath", player.CurrentPath},
            {"RemainingSecondsText", player.RemainingSecondsText},
            {"RemainingTimeText", player.RemainingTimeText},
            {"TrackLengthMs", std::to_string(player.TrackLengthMs)},
            {"PositionSlider", std::to_string(player.PositionSlider.value) + "/" +
                                   std::to_string(player.PositionSlider.maximum) +
                                   text(player.PositionSlider.visible)},
            {"flags Play Pause Stop Del Clear Next Prev",
             text(f.Play) + text(f.Pause) + text(f.Stop) + text(f.Del) + text(f.Clear) +
                 text(f.Next) + text(f.Prev)},
            {"hint", player.ListBox1Hint},
            {"timers 1 2 3 7", text(player.Timer1.enabled()) + text(player.Timer2.enabled()) +
                                   text(player.Timer3.enabled()) + text(player.Timer7.enabled())},
            {"device", (device.isOpen() ? "open " : "closed ") + device.fileName() + " in " +
                           device.searchFolder + " mode " + std::to_string(device.Mode()) + " at " +
                           std::to_string(device.Position())},
            {"errors", std::to_string(errors.shown.size())},
        };
    }
};

struct Command {
    Kind kind;
    std::function<void(DrivenPlayer&)> run;
};

Command media(MediaCommand command) {
    return {dispatchKindOf(command), [command](DrivenPlayer& p) { p.controls.run(command); }};
}

Command key(int code) {
    return {Player::keyStartsLine(code) ? Kind::Step : Kind::Event,
            [code](DrivenPlayer& p) { p.player.ListBox1KeyDown(code); }};
}

Command openUri(const std::string& path) {
    return {Kind::Step, [path](DrivenPlayer& p) { p.controls.openFile(path); }};
}

const Command kNext = media(MediaCommand::Next);
const Command kPrev = media(MediaCommand::Previous);
const Command kPause = media(MediaCommand::Pause);
const Command kPlayPause = media(MediaCommand::PlayPause);
const Command kStop = media(MediaCommand::Stop);

std::vector<Command> times(int count, const Command& command) {
    return std::vector<Command>(static_cast<std::size_t>(count), command);
}

std::vector<Command> operator+(std::vector<Command> first, const std::vector<Command>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

struct Burst {
    const char* name;
    Strings tracks;
    Strings broken;
    int playingBefore;  // the line playing when the burst begins; -1: none was ever started
    int selectedBefore;
    std::vector<Command> commands;
};

const Strings kFive{"1.wav", "2.wav", "3.wav", "4.wav", "5.wav"};

const Burst kBursts[] = {
    {"NextsFromAPlayingLine", kFive, {}, 0, 0, times(3, kNext)},
    {"NextsWrapAroundTheList", kFive, {}, 1, 1, times(12, kNext)},
    {"NextsBeforeAnythingPlayed", kFive, {}, -1, 2, times(2, kNext)},
    {"NextsEndingOnALineThatCannotBeOpened", kFive, {"3.wav"}, 0, 0, times(2, kNext)},
    {"NextsOverALineThatCannotBeOpened", kFive, {"3.wav"}, 0, 0, times(3, kNext)},
    {"NextsEndingOnTwoLinesThatCannotBeOpened", kFive, {"3.wav", "4.wav"}, 0, 0, times(3, kNext)},
    {"NextsFromNothingToALineThatCannotBeOpened", kFive, {"4.wav"}, -1, 1, times(2, kNext)},
    {"NextsOverAListNothingOfWhichOpens",
     {"1.wav", "2.wav", "3.wav"},
     {"1.wav", "2.wav", "3.wav"},
     0,
     0,
     times(7, kNext)},
    {"NextFromTheLastLineSelectedWithNothingPlayed", kFive, {}, -1, 4, times(3, kNext)},
    {"PrevsWrapToTheLastLine", kFive, {}, 1, 1, times(4, kPrev)},
    {"PrevsFromTheFirstLineToOneThatCannotBeOpened", kFive, {"5.wav"}, 0, 0, times(1, kPrev)},
    {"NextsWithPausesBetween",
     kFive,
     {},
     0,
     0,
     times(2, kNext) + times(1, kPause) + times(2, kNext) + times(1, kPlayPause)},
    {"NextsWithAStopBetween",
     kFive,
     {"4.wav"},
     0,
     0,
     times(2, kNext) + times(1, kStop) + times(2, kNext)},
    {"NextThenStop", kFive, {}, 0, 0, times(3, kNext) + times(1, kStop)},
    {"CommandKeys",
     kFive,
     {"2.wav"},
     0,
     0,
     {key(key_codes::kSpace), key(key_codes::kSpace), key(key_codes::kV), key(key_codes::kX),
      key(key_codes::kW), key(key_codes::kSpace), key(key_codes::kEnter)}},
    {"StopKeyAfterASpace", kFive, {}, 0, 0, {key(key_codes::kSpace), key(key_codes::kZ)}},
    {"OpenedFiles",
     kFive,
     {"/new/b.wav"},
     0,
     0,
     {openUri("/new/a.wav"), openUri("/new/b.wav"), openUri("/new/c.wav")}},
    {"OpenedFilesEndingOnOneThatCannotBeOpened",
     kFive,
     {"/new/c.wav"},
     0,
     0,
     {openUri("/new/a.wav"), openUri("/new/b.wav"), openUri("/new/c.wav")}},
    {"AnEmptyFolderOpenedAfterALineThatCannotBeOpened",
     kFive,
     {"2.wav"},
     0,
     0,
     {kNext, openUri("/empty")}},
    {"NextsAndOpenedFilesMixed",
     kFive,
     {"/new/a.wav"},
     2,
     2,
     {kNext, openUri("/new/a.wav"), kPrev, kNext, openUri("/new/b.wav"), kNext}},
};

class CoalescedStarts : public ::testing::TestWithParam<Burst> {
protected:
    DrivenPlayer oneByOne{false};
    DrivenPlayer coalesced{true};

    void prepare(DrivenPlayer& p, const Burst& burst) {
        p.tracks(burst.tracks);
        // Lengths that differ tell one track's from another's.
        int length = 4000;
        for (const char* name : {"1.wav", "2.wav", "3.wav", "4.wav", "5.wav", "/new/a.wav",
                                 "/new/b.wav", "/new/c.wav"}) {
            p.device.lengths[name] = length += 1000;
        }
        for (const std::string& name : burst.broken) {
            p.device.lengths.erase(name);
        }
        p.folders.addFolder("/empty");
        p.player.Flags.Next = p.player.Flags.Prev = p.player.Flags.Play = true;
        if (burst.playingBefore >= 0) {
            p.dispatcher.dispatch([&] { p.play(burst.playingBefore); });
            p.runPosted();
            p.run(1500);
        }
        p.dispatcher.dispatch([&] { p.click(burst.selectedBefore); });
    }
};

TEST_P(CoalescedStarts, EndAsTheSameCommandsOneByOne) {
    const Burst& burst = GetParam();
    prepare(oneByOne, burst);
    prepare(coalesced, burst);
    ASSERT_EQ(coalesced.state(), oneByOne.state());

    for (const Command& command : burst.commands) {
        oneByOne.dispatcher.dispatch([&] { command.run(oneByOne); }, command.kind);
        oneByOne.runPosted();
    }
    for (const Command& command : burst.commands) {
        coalesced.dispatcher.dispatch([&] { command.run(coalesced); }, command.kind);
    }
    coalesced.runPosted();
    EXPECT_EQ(coalesced.state(), oneByOne.state());

    // What the timers do next (the skip after a failed start, the advance at a track's end)
    // follows from the same state.
    for (int second = 1; second <= 14; ++second) {
        oneByOne.run(1000);
        coalesced.run(1000);
        coalesced.runPosted();
        ASSERT_EQ(coalesced.state(), oneByOne.state()) << "after " << second << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Bursts, CoalescedStarts, ::testing::ValuesIn(kBursts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoalescedStartsOpen, OnlyTheLastStartOfABurstOpensItsFile) {
    DrivenPlayer p{true};
    p.tracks(kFive);
    p.dispatcher.dispatch([&] { p.play(0); });
    p.runPosted();
    for (int i = 0; i < 1000; ++i) {
        p.dispatcher.dispatch([&] { p.controls.run(MediaCommand::Next); }, Kind::Step);
    }
    EXPECT_EQ(p.posted.size(), 1U) << "one open queued, however many starts replaced it";
    p.runPosted();

    EXPECT_EQ(p.opened(), (Strings{"1.wav", "1.wav"}));
    EXPECT_EQ(p.player.CurrentNumber, "1");
    EXPECT_EQ(p.device.Mode(), MediaDevice::kPlaying);
}

TEST(CoalescedStartsOpen, AnyOtherEventFindsThePendingOpenCarriedOut) {
    DrivenPlayer p{true};
    p.tracks(kFive);
    p.dispatcher.dispatch([&] { p.click(0); });
    p.dispatcher.dispatch([&] { p.player.ListBox1KeyDown(key_codes::kEnter); }, Kind::Step);
    ASSERT_TRUE(p.player.openPending());
    EXPECT_TRUE(p.opened().empty());

    int modeSeen = -1;
    p.dispatcher.dispatch([&] { modeSeen = p.device.Mode(); });
    EXPECT_EQ(modeSeen, MediaDevice::kPlaying);
    EXPECT_EQ(p.opened(), Strings{"1.wav"});

    p.dispatcher.dispatch([&] { p.controls.run(MediaCommand::Next); }, Kind::Step);
    p.dispatcher.settle();
    EXPECT_EQ(p.opened(), (Strings{"1.wav", "2.wav"}));
    p.runPosted();
    EXPECT_EQ(p.opened(), (Strings{"1.wav", "2.wav"})) << "the queued event finds nothing left";
}

}  // namespace
