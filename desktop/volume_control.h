#pragma once

#include <cstdint>

// The player's audio output volume.
class VolumeControl {
public:
    virtual ~VolumeControl() = default;
    // Sets the volume of the device in slot (the player always passes 1) to value x 256 on both
    // channels of a 0..65535 scale.
    virtual void SetVolume(int slot, std::uint8_t value) = 0;
};
