// Which audio output the engine keeps, and when it opens it again, on a clock of the test's own.
#include "playback/audio_output_keeper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Step = AudioOutputKeeper::Step;
using Clock = AudioOutputKeeper::Clock;

// One observation: the output the engine uses, whether a track plays, when, and what follows.
struct Observation {
    const char* current;
    bool playing;
    Clock::duration at;
    Step step;
};

struct Story {
    const char* what;
    const char* requested;
    std::vector<Observation> observations;
    // The output the engine is set up with at the end.
    const char* kept;
};

void PrintTo(const Story& story, std::ostream* out) {
    *out << story.what;
}

class AudioOutputKeeperTest : public testing::TestWithParam<Story> {};

TEST_P(AudioOutputKeeperTest, KeepsTheFirstChoiceAndTriesItAgainWhileSilent) {
    AudioOutputKeeper keeper(GetParam().requested);
    const Clock::time_point start = Clock::now();
    for (const Observation& seen : GetParam().observations) {
        EXPECT_EQ(keeper.observe(seen.current, seen.playing, start + seen.at), seen.step)
            << seen.current << " at "
            << std::chrono::duration_cast<std::chrono::milliseconds>(seen.at).count() << " ms";
    }
    EXPECT_EQ(keeper.output(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Stories, AudioOutputKeeperTest,
    testing::Values(Story{"TheEnginesFirstChoiceIsKept",
                          "",
                          {{"", false, 0s, Step::kNothing},
                           {"pipewire", false, 0s, Step::kKeep},
                           {"pipewire", true, 1s, Step::kNothing}},
                          "pipewire"},
                    Story{"ASilentFirstChoiceIsKeptAndNeverLeft",
                          "",
                          {{"null", false, 0s, Step::kKeep},
                           {"null", true, 1s, Step::kNothing},
                           {"null", true, 10s, Step::kNothing}},
                          "null"},
                    Story{"ALostOutputIsTriedAgainEveryTwoSecondsWhilePlaying",
                          "",
                          {{"pulse", false, 0s, Step::kKeep},
                           {"null", true, 5s, Step::kReload},
                           {"null", true, 6s, Step::kNothing},
                           {"null", true, 7s, Step::kReload},
                           {"null", true, 8500ms, Step::kNothing},
                           {"null", true, 9s, Step::kReload},
                           {"pulse", true, 10s, Step::kNothing}},
                          "pulse"},
                    Story{"NotWhilePausedOrStopped",
                          "",
                          {{"pulse", false, 0s, Step::kKeep},
                           {"null", false, 5s, Step::kNothing},
                           {"null", true, 6s, Step::kReload}},
                          "pulse"},
                    Story{"AFileWithoutSoundLeavesTheChoiceOpen",
                          "",
                          {{"", true, 0s, Step::kNothing}, {"alsa", false, 1s, Step::kKeep}},
                          "alsa"},
                    Story{"AnOutputAskedForIsKeptAsItIs",
                          "null",
                          {{"null", true, 0s, Step::kNothing}, {"null", true, 5s, Step::kNothing}},
                          "null"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
