#include <gtest/gtest.h>

#include <cstdint>

#include "desktop/engine_volume_control.h"
#include "playback/mpv_media_device.h"

namespace {

struct EngineVolume : testing::Test {
    MpvMediaDevice device{MpvMediaDevice::Outputs{"null", "null"}};
    EngineVolumeControl volume{device};
};

TEST_F(EngineVolume, TheEngineHoldsTheSlidersLevelOnAScaleOf65535) {
    for (const int value : {0, 50, 255, 1}) {
        volume.SetVolume(1, static_cast<std::uint8_t>(value));
        EXPECT_NEAR(device.volumeGain(), value * 256 / 65535.0, 1e-6) << value;
    }
}

TEST_F(EngineVolume, OnlyTheWaveOutputSlotHasADevice) {
    volume.SetVolume(1, 50);
    volume.SetVolume(0, 255);
    volume.SetVolume(2, 0);
    EXPECT_NEAR(device.volumeGain(), 12800 / 65535.0, 1e-6);
}

}  // namespace
