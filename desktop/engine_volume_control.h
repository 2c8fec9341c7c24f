#pragma once

#include <cstdint>

#include "desktop/volume_control.h"

class EngineMediaDevice;

// The player's volume as the media engine's own output gain. The engine is the one output device
// with volume control, so slot 1 always has a device and the other slots never do.
class EngineVolumeControl : public VolumeControl {
public:
    explicit EngineVolumeControl(EngineMediaDevice& device) : device_(device) {}

    void SetVolume(int slot, std::uint8_t value) override;

private:
    EngineMediaDevice& device_;
};
