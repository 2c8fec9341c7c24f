#include "playback/audio_output_keeper.h"

AudioOutputKeeper::Step AudioOutputKeeper::observe(const std::string& current, bool playing,
                                                   Clock::time_point now) {
    if (current.empty()) {
        return Step::kNothing;
    }
    if (output_.empty()) {
        output_ = current;
        return Step::kKeep;
    }
    // A kept silent output has nothing better to come back to.
    const bool lost = current == kSilentOutput && output_ != kSilentOutput;
    if (!lost || !playing || (lastReload_ && now - *lastReload_ < kRetryInterval)) {
        return Step::kNothing;
    }
    lastReload_ = now;
    return Step::kReload;
}
