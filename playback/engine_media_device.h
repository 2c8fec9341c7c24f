#pragma once

#include "playback/media_device.h"

// The media device of the engine, which is also the player's one output with a volume. The gain
// holds across files.
class EngineMediaDevice : public MediaDevice {
public:
    // Sets the engine's output volume so that the output's linear gain is linearGain (0..1).
    virtual void setVolumeGain(double linearGain) = 0;
    // The output's linear gain as the engine holds it.
    virtual double volumeGain() = 0;
};
