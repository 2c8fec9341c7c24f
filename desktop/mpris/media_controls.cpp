#include "desktop/mpris/media_controls.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "playback/local_media_path.h"
#include "playback/media_device.h"
#include "playlist/list_format.h"
#include "ui/player.h"

namespace {

constexpr long long kMicrosecondsPerMs = 1000;
constexpr const char* kTrackIdPrefix = "/org/wavelark/Track/";

// Whether text is the number of a line, 1 or more.
bool namesALine(const std::string& text) {
    long long number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end && number >= 1;
}

}  // namespace

Dispatcher::Kind dispatchKindOf(MediaCommand command) {
    return command == MediaCommand::Next || command == MediaCommand::Previous
               ? Dispatcher::Kind::Step
               : Dispatcher::Kind::Event;
}

int MediaControls::mode() const {
    return player_.services().mediaDevice.Mode();
}

void MediaControls::run(MediaCommand command) {
    // Asked only by the commands that need it: a burst of steps must not wait on the engine once
    // a call.
    const auto playing = [this] { return mode() == MediaDevice::kPlaying; };
    switch (command) {
        case MediaCommand::PlayPause:
            if (playing()) {
                player_.SpeedButton2Click();
                break;
            }
            [[fallthrough]];
        case MediaCommand::Play:
            // A paused track resumes where it stands, and a playing one plays on: starting the
            // line afresh is for a track that does not play.
            if (player_.Flags.Play && !playing()) {
                if (mode() == MediaDevice::kPaused) {
                    player_.Label4Click();
                } else {
                    player_.Label2Click();
                }
            }
            break;
        case MediaCommand::Pause:
            if (playing()) {
                player_.SpeedButton2Click();
            }
            break;
        case MediaCommand::Stop:
            player_.SpeedButton3Click();
            break;
        case MediaCommand::Next:
            player_.SpeedButton4Click();
            break;
        case MediaCommand::Previous:
            player_.SpeedButton5Click();
            break;
    }
}

bool MediaControls::seekBy(long long offsetUs) {
    if (!player_.PositionSlider.visible) {
        return false;
    }
    const long long target =
        player_.services().mediaDevice.Position() + offsetUs / kMicrosecondsPerMs;
    if (target > player_.TrackLengthMs) {
        run(MediaCommand::Next);
        return false;
    }
    seekTo(std::max(0LL, target));
    return true;
}

bool MediaControls::setPosition(const std::string& trackId, long long positionUs) {
    if (!player_.PositionSlider.visible || trackId != status().trackId || positionUs < 0 ||
        positionUs > player_.TrackLengthMs * kMicrosecondsPerMs) {
        return false;
    }
    seekTo(positionUs / kMicrosecondsPerMs);
    return true;
}

void MediaControls::seekTo(long long ms) {
    // The thumb spans the open file from its start, as the position tracker will have it a
    // second after the start at the latest.
    player_.PositionSlider.setMaximum(player_.TrackLengthMs);
    player_.Slider2MouseDown();
    player_.PositionSlider.setValue(static_cast<int>(ms));
    player_.Slider2MouseUp();
}

list_format::EntryFault MediaControls::openFile(const std::string& path) {
    const list_format::EntryFault fault = list_format::entryFaultOf(path);
    if (fault == list_format::EntryFault::kNone) {
        player_.OpenFiles({path});
    }
    return fault;
}

void MediaControls::setVolume(double volume) {
    if (std::isnan(volume)) {
        return;
    }
    const SliderState& slider = player_.VolumeSlider;
    const double span = slider.maximum - slider.minimum;
    player_.SetVolumeSliderValue(
        slider.minimum + static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * span)));
}

void MediaControls::quit() {
    player_.Exit1Click();
}

void MediaControls::raise() {
    player_.Show1Click();
}

bool MediaControls::betweenTracks(int mode) const {
    return mode == MediaDevice::kStopped && player_.Timer1.enabled() &&
           player_.CurrentNumber != player_.TrackCount;
}

MediaTags MediaControls::tagsOf(const MediaStatus& status, int mode) const {
    if (mode != MediaDevice::kNotReady) {
        lastTags_ = {status.trackId, status.filePath, player_.services().mediaDevice.Tags()};
    }
    MediaTags tags;
    if (lastTags_.trackId == status.trackId && lastTags_.filePath == status.filePath) {
        tags = lastTags_.tags;
    }
    if (tags.title.empty()) {
        const std::string& path = player_.CurrentPath;
        tags.title = path.substr(path.rfind('/') + 1);
    }
    return tags;
}

MediaStatus MediaControls::status() const {
    MediaStatus status;
    const int mode = this->mode();
    switch (mode) {
        case MediaDevice::kPlaying:
            status.playback = MediaStatus::Playback::Playing;
            break;
        case MediaDevice::kPaused:
            status.playback = MediaStatus::Playback::Paused;
            break;
        default:
            status.playback = betweenTracks(mode) ? MediaStatus::Playback::Playing
                                                  : MediaStatus::Playback::Stopped;
            break;
    }
    if (namesALine(player_.CurrentNumber)) {
        status.trackId = kTrackIdPrefix + player_.CurrentNumber;
        if (!player_.CurrentPath.empty()) {
            status.filePath =
                localMediaPath(player_.CurrentPath, playListFolderOf(player_.LastPlaylistPath));
        }
        status.tags = tagsOf(status, mode);
        status.lengthUs = player_.TrackLengthMs * kMicrosecondsPerMs;
    } else {
        status.trackId = MediaStatus::kNoTrack;
    }
    const SliderState& volume = player_.VolumeSlider;
    status.volume =
        volume.maximum > volume.minimum
            ? static_cast<double>(volume.value - volume.minimum) / (volume.maximum - volume.minimum)
            : 0;
    const CommandFlags& flags = player_.Flags;
    status.canPlay = flags.Play;
    status.canPause = flags.Pause;
    status.canGoNext = flags.Next;
    status.canGoPrevious = flags.Prev;
    status.canSeek = player_.PositionSlider.visible;
    return status;
}

long long MediaControls::positionUs() const {
    return player_.services().mediaDevice.Position() * kMicrosecondsPerMs;
}
