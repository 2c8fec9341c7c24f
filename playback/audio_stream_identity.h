#pragma once

#include <string>
#include <vector>

// How the sound server names the engine's streams: the application "Wavelark" with the icon
// "wavelark". The engine hands the server one name for both, its client name (the icon's);
// the sound server's client libraries take the shown name from the environment, which this sets.
namespace audio_stream_identity {

// Sets those variables of the environment that the player has not been given already. The
// environment may not change while another thread reads it: call this at the start of main,
// before any thread runs.
void announce();

// The variables announce() set, which a program the player starts must not inherit: a mixer
// would show itself as Wavelark.
const std::vector<std::string>& variablesSet();

}  // namespace audio_stream_identity
