#include "desktop/engine_volume_control.h"

#include "playback/engine_media_device.h"

namespace {

constexpr int kWaveOutputSlot = 1;
// The volume word's full scale per channel; the slider's top, 255 x 256, stays just below it.
constexpr double kFullScale = 65535.0;

}  // namespace

void EngineVolumeControl::SetVolume(int slot, std::uint8_t value) {
    if (slot != kWaveOutputSlot) {
        return;
    }
    // Both channels get the same level: the engine's one gain serves them both.
    device_.setVolumeGain(value * 256 / kFullScale);
}
