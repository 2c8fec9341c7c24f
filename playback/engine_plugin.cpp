#include "playback/engine_plugin.h"

#include "playback/mpv_media_device.h"

EngineMediaDevice* wavelark_create_media_device() {
    return new MpvMediaDevice();
}
