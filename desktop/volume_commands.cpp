#include <algorithm>
#include <array>
#include <cstdint>

#include "desktop/program_launcher.h"
#include "desktop/volume_control.h"
#include "ui/number_text.h"
#include "ui/player.h"

namespace {

// The desktop's mixer, from the system's program folder first, then from the local one.
constexpr std::array kMixerPaths = {"/usr/bin/pavucontrol", "/usr/local/bin/pavucontrol"};

constexpr int kWaveOutputSlot = 1;

}  // namespace

void Player::SetVolumeSliderValue(int value) {
    if (VolumeSlider.setValue(value)) {
        Slider1ValueChange();
    }
}

void Player::Slider1ValueChange() {
    const long long value = number_text::parse(number_text::of(VolumeSlider.value));
    services_.volumeControl.SetVolume(kWaveOutputSlot, static_cast<std::uint8_t>(value & 0xFF));
}

void Player::VolumeControl2Click() {
    const bool present =
        std::any_of(kMixerPaths.begin(), kMixerPaths.end(),
                    [this](const char* path) { return services_.launcher.exists(path); });
    if (!present) {
        // A menu item that does nothing at all would leave the user wondering.
        throw Failure("The volume control program pavucontrol is not installed");
    }
    guarded([this] {
        for (const char* path : kMixerPaths) {
            if (services_.launcher.exists(path)) {
                services_.launcher.start(path);
            }
        }
    });
}
