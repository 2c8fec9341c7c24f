#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

// Which audio output the engine opens, and when it opens it again. The engine's own choice probes
// every kind of sound system it knows (on a machine without a sound device that costs time and
// prints the sound library's complaints at each track), so the output it first chooses is kept
// for the device's life. When that output is lost, as when the sound server goes away, the engine
// falls back to the silent output; while a track plays, the kept output is tried again every few
// seconds, so that the sound comes back by itself once the server has returned.
class AudioOutputKeeper {
public:
    using Clock = std::chrono::steady_clock;
    // What the device does about the output the engine uses.
    enum class Step {
        kNothing,
        // Set the engine's output to output() for every later opening.
        kKeep,
        // Ask the engine to open output() again now.
        kReload,
    };
    static constexpr char kSilentOutput[] = "null";
    static constexpr Clock::duration kRetryInterval = std::chrono::seconds(2);

    // requested: the output asked for, empty for the engine's own choice.
    explicit AudioOutputKeeper(std::string requested) : output_(std::move(requested)) {}

    // The output the engine is set up with; empty while it is still to choose one.
    const std::string& output() const { return output_; }
    // Takes note of current, the output the engine uses (empty while it uses none).
    Step observe(const std::string& current, bool playing, Clock::time_point now);

private:
    std::string output_;
    std::optional<Clock::time_point> lastReload_;
};
