// An engine library whose entry point calls a function that no library defines, linked as the
// engine library is: its load must fail, not its first call.
#include "playback/engine_plugin.h"

extern "C" EngineMediaDevice* wavelark_function_nothing_defines();

extern "C" EngineMediaDevice* wavelark_create_media_device() {
    return wavelark_function_nothing_defines();
}
