#pragma once

#include "playback/engine_media_device.h"

// What the engine library offers the player: one function that makes its media device, created
// with the device's default outputs. The caller owns the device. It throws MediaDeviceError
// when the engine cannot be started.
extern "C" EngineMediaDevice* wavelark_create_media_device();
using CreateEngineMediaDevice = EngineMediaDevice*();

inline constexpr char kEnginePluginFile[] = "libwavelark-mpv.so";
inline constexpr char kEnginePluginEntry[] = "wavelark_create_media_device";
