// Creation and closing of the main window: the playlist and the remembered paths are restored at
// the start and the playlist is saved at the end.
#include <chrono>
#include <string>
#include <string_view>
#include <utility>

#include "desktop/tray_icon.h"
#include "desktop/volume_control.h"
#include "platform/byte_sink.h"
#include "platform/state_files.h"
#include "playback/media_device.h"
#include "playlist/drop_target.h"
#include "playlist/list_format.h"
#include "playlist/name_expansion.h"
#include "playlist/state_file_names.h"
#include "ui/number_text.h"
#include "ui/player.h"

namespace {

constexpr int kVolumeSlot = 1;
constexpr int kStartVolume = 50;
// The longest the close waits for the names already taken to be read (a folder such as / takes
// longer, and is dropped).
constexpr std::chrono::milliseconds kLongestWaitForTakenNames{2000};

// A remembered path: the file's text up to a NUL, in path format.
std::string rememberedPath(const StateFiles& files, const char* name) {
    std::string text;
    files.read(name, [&](std::string_view piece) {
        const std::size_t nul = piece.find('\0');
        text.append(piece.substr(0, nul));
        return nul == std::string_view::npos;
    });
    return list_format::readPath(text);
}

}  // namespace

void Player::FormCreate() {
    services_.dropTarget.registerTarget();
    services_.volumeControl.SetVolume(kVolumeSlot, kStartVolume);
    SetVolumeSliderValue(kStartVolume);
    services_.mediaDevice.SelectDeviceAutomatically();
    guarded([&] {
        if (services_.files.exists(AutoListFile)) {
            Button7Click();
        }
        // Not tested for existence first: without Dir.ini the read fails and the Add dialog keeps
        // an empty name.
        LastFilePath = rememberedPath(services_.files, kLastFilePathFile);
        OpenDialog1.fileName = LastFilePath;
    });
    guarded([&] {
        if (services_.files.exists(kLastPlaylistPathFile)) {
            LastPlaylistPath = rememberedPath(services_.files, kLastPlaylistPathFile);
        }
        OpenDialog2.fileName = LastPlaylistPath;
    });
    if (PathList.empty()) {
        ViewList.clear();
    }
    savedListVersion_ = PathList.version();
    autoListTimer_.setEnabled(true);
}

void Player::FormShow() {
    if (!autoListNotice_.empty()) {
        throw Failure(std::exchange(autoListNotice_, {}));
    }
}

void Player::FormActivate() {
    TrackCount = number_text::of(ViewList.count());
    Flags.Clear = !ViewList.empty();
    if (ViewList.empty()) {
        Flags.Next = false;
    }
}

void Player::FormClose() {
    // Names already taken are appended, in their order, before the list is saved.
    closing_ = true;
    services_.expansion.finish(kLongestWaitForTakenNames);
    services_.expansion.cancel();
    autoListTimer_.setEnabled(false);
    guarded([&] { SaveAutoList(); });
    guarded([&] {
        // Without an open file the stop fails and the close is skipped.
        services_.mediaDevice.Stop();
        services_.mediaDevice.Close();
    });
    services_.trayIcon.setIconVisible(false);
}

void Player::FormDestroy() {
    services_.dropTarget.unregisterTarget();
}
