#include "playback/audio_stream_identity.h"

#include <cstdlib>

namespace audio_stream_identity {

namespace {

struct Variable {
    const char* name;
    const char* value;
};

// One for each client library the engine may speak to the server through, each in its own form:
// PipeWire's properties are a JSON object, PulseAudio's a list of key='value'.
constexpr Variable kVariables[] = {
    {"PIPEWIRE_PROPS", "{ application.name = Wavelark application.icon_name = wavelark }"},
    {"PULSE_PROP_OVERRIDE", "application.name='Wavelark' application.icon_name='wavelark'"},
};

std::vector<std::string>& setByAnnounce() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

void announce() {
    for (const auto& [name, value] : kVariables) {
        // The user's own properties win over the player's.
        if (std::getenv(name) == nullptr && ::setenv(name, value, 0) == 0) {
            setByAnnounce().emplace_back(name);
        }
    }
}

const std::vector<std::string>& variablesSet() {
    return setByAnnounce();
}

}  // namespace audio_stream_identity
