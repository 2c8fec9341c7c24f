#include "playback/mpv_media_device.h"

#include <mpv/client.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "playback/local_media_path.h"

namespace {

// The engine's option, property and command names, in one place.
namespace names {
constexpr char kAudioOutput[] = "ao";
constexpr char kCurrentAudioOutput[] = "current-ao";
constexpr char kAudioReload[] = "ao-reload";
constexpr char kVideoOutput[] = "vo";
constexpr char kPause[] = "pause";
constexpr char kTimePos[] = "time-pos";
constexpr char kDuration[] = "duration";
constexpr char kEofReached[] = "eof-reached";
constexpr char kVideoOutputConfigured[] = "vo-configured";
constexpr char kVolume[] = "volume";
// The file's tags, container's and streams', as the demuxer read them from the file.
constexpr char kMetadata[] = "metadata";
constexpr char kLoadFile[] = "loadfile";
constexpr char kReplace[] = "replace";
constexpr char kSeek[] = "seek";
constexpr char kAbsoluteExact[] = "absolute+exact";
constexpr char kStop[] = "stop";
constexpr char kPlaylistClear[] = "playlist-clear";
constexpr char kPlaylistEntryId[] = "playlist_entry_id";
}  // namespace names

// The engine is a local file player and nothing more, whatever a file's name or content says:
// each option below keeps one thing out.
constexpr const char* kOptions[][2] = {
    // No user configuration, and no configuration file beside the media.
    {"config", "no"},
    {"use-filedir-conf", "no"},
    // No scripts: neither the user's nor the built-in statistics overlay, console, automatic
    // profiles, on-screen controller or URL helper.
    {"load-scripts", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"osc", "no"},
    {"ytdl", "no"},
    // No key bindings or terminal of its own: the player's window is the only control.
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"terminal", "no"},
    // A file stays loaded at its end, and the engine waits for the next one.
    {"idle", "yes"},
    {"keep-open", "yes"},
    // No window for the cover art of an audio file.
    {"audio-display", "no"},
    // Video goes to the gpu output over OpenGL, on a software renderer too (good enough for video
    // at these sizes), else to the plain X11 or Wayland window. Left to itself, the engine refuses
    // a software renderer, and its gpu outputs go on to their Vulkan display context, which
    // closes descriptor 0, never its own, as it fails.
    {"vo", "gpu,xv,x11,wlshm"},
    {"gpu-api", "opengl"},
    {"gpu-sw", "yes"},
    // No file beside the media is read: no subtitles, external audio tracks or cover art.
    {"autoload-files", "no"},
    {"sub-auto", "no"},
    {"audio-file-auto", "no"},
    {"cover-art-auto", "no"},
    // A file that refers to other files (a play list, an ordered chapter, an archive, an HLS
    // play list, a reference movie) is not followed.
    {"access-references", "no"},
    // The demuxer opens nothing but local files, so that no content (an SDP text naming RTP
    // ports, say) makes the engine open a socket.
    {"demuxer-lavf-o", "protocol_whitelist=file"},
    // Playback goes on silently when there is no usable sound device.
    {"audio-fallback-to-null", "yes"},
    // The sound server files the streams under this name, and takes it for their icon's name too;
    // the name it shows is given to its client libraries apart (audio_stream_identity.h).
    {"audio-client-name", "wavelark"},
    // The video window is titled after the file and the player; an audio stream, which the
    // sound server already shows under the player's name, after the file alone. (The engine gives
    // the window and the stream the same title.)
    {"title", "${filename}${?current-vo: - Wavelark}"},
};

// A file that has not loaded by then counts as one that cannot be opened.
constexpr auto kLoadTimeout = std::chrono::seconds(5);
constexpr auto kSeekTimeout = std::chrono::seconds(3);
constexpr auto kStopTimeout = std::chrono::seconds(3);

constexpr char kLoadTimedOut[] = "loading timed out";

// The engine's volume is a percentage whose output gain is (volume / 100)^3.
double volumeOfGain(double gain) {
    return 100.0 * std::cbrt(std::max(0.0, gain));
}

double gainOfVolume(double volume) {
    const double fraction = volume / 100.0;
    return fraction * fraction * fraction;
}

int milliseconds(double seconds) {
    return static_cast<int>(std::lround(seconds * 1000.0));
}

}  // namespace

void MpvMediaDevice::HandleDeleter::operator()(mpv_handle* handle) const {
    mpv_terminate_destroy(handle);
}

void MpvMediaDevice::letEngineGo() {
    // Taking the engine apart waits for its outputs to close, which a busy machine can make
    // longer than the caller's bound for a read; nothing waits for it here.
    std::thread([handle = handle_.release()] { mpv_terminate_destroy(handle); }).detach();
}

MpvMediaDevice::MpvMediaDevice() : MpvMediaDevice(Outputs{}) {}

MpvMediaDevice::MpvMediaDevice(const Outputs& outputs) : outputs_(outputs) {
    createEngine();
}

void MpvMediaDevice::createEngine() {
    handle_.reset(mpv_create());
    if (!handle_) {
        throw MediaDeviceError("The media engine could not be created");
    }
    auto setOption = [this](const char* name, const char* value) {
        const int error = mpv_set_option_string(handle_.get(), name, value);
        // An engine built without on-screen controls has no option to switch them off.
        if (error < 0 && error != MPV_ERROR_OPTION_NOT_FOUND) {
            throw MediaDeviceError(std::string(name) + ": " + mpv_error_string(error));
        }
    };
    for (const auto& [name, value] : kOptions) {
        setOption(name, value);
    }
    if (!audioOutput_.output().empty()) {
        setOption(names::kAudioOutput, audioOutput_.output().c_str());
    }
    if (!outputs_.video.empty()) {
        setOption(names::kVideoOutput, outputs_.video.c_str());
    }
    const int error = mpv_initialize(handle_.get());
    if (error < 0) {
        throw MediaDeviceError(mpv_error_string(error));
    }
    engineGone_ = false;
    if (volume_ >= 0) {
        mpv_set_property(handle_.get(), names::kVolume, MPV_FORMAT_DOUBLE, &volume_);
    }
}

MpvMediaDevice::~MpvMediaDevice() = default;

void MpvMediaDevice::requireOpen() const {
    if (!open_) {
        throw MediaDeviceError(kNotOpenText);
    }
}

void MpvMediaDevice::handleEvent(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_FILE_LOADED:
            loaded_ = true;
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            restarted_ = true;
            break;
        case MPV_EVENT_END_FILE: {
            const auto& end = *static_cast<const mpv_event_end_file*>(event.data);
            if (end.playlist_entry_id != loadingEntry_) {
                break;
            }
            ended_ = true;
            if (end.reason == MPV_END_FILE_REASON_ERROR) {
                endError_ = end.error;
            }
            if (end.reason == MPV_END_FILE_REASON_REDIRECT) {
                // The file was a play list: nothing of it may play.
                redirected_ = true;
                const char* clear[] = {names::kPlaylistClear, nullptr};
                const char* stop[] = {names::kStop, nullptr};
                command(clear);
                command(stop);
            }
            break;
        }
        case MPV_EVENT_SHUTDOWN:
            // The engine quits when the user closes its video window: that track is over, and
            // the next file opens in a new engine. The window goes only with the engine, which
            // waits for its handle to be let go.
            engineGone_ = true;
            ended_ = true;
            letEngineGo();
            break;
        default:
            break;
    }
}

void MpvMediaDevice::drainEvents() {
    while (!engineGone_) {
        const mpv_event* event = mpv_wait_event(handle_.get(), 0);
        if (event->event_id == MPV_EVENT_NONE) {
            return;
        }
        handleEvent(*event);
    }
}

template <class Done>
bool MpvMediaDevice::waitFor(Done&& done, Clock::duration timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    drainEvents();
    while (!done() && !engineGone_) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) {
            return false;
        }
        handleEvent(*mpv_wait_event(handle_.get(), std::chrono::duration<double>(left).count()));
    }
    return done();
}

int MpvMediaDevice::command(const char* const* args) {
    if (engineGone_) {
        return MPV_ERROR_UNINITIALIZED;
    }
    return mpv_command(handle_.get(), const_cast<const char**>(args));
}

void MpvMediaDevice::setPaused(bool paused) {
    if (engineGone_) {
        return;
    }
    int flag = paused ? 1 : 0;
    mpv_set_property(handle_.get(), names::kPause, MPV_FORMAT_FLAG, &flag);
}

double MpvMediaDevice::doubleProperty(const char* name, double fallback) {
    double value = 0;
    if (engineGone_) {
        return fallback;
    }
    return mpv_get_property(handle_.get(), name, MPV_FORMAT_DOUBLE, &value) < 0 ? fallback : value;
}

bool MpvMediaDevice::flagProperty(const char* name) {
    int flag = 0;
    if (engineGone_) {
        return false;
    }
    return mpv_get_property(handle_.get(), name, MPV_FORMAT_FLAG, &flag) >= 0 && flag != 0;
}

void MpvMediaDevice::load() {
    const std::string path = localMediaPath(fileName_, searchFolder_);
    // A FIFO would hold the engine until the load times out, a device feeds it without end.
    if (!isRegularFile(path)) {
        throw MediaDeviceError(mpv_error_string(MPV_ERROR_LOADING_FAILED));
    }
    if (engineGone_) {
        createEngine();
    }
    setPaused(true);
    loaded_ = false;
    restarted_ = false;
    ended_ = false;
    endError_ = 0;
    redirected_ = false;

    const char* args[] = {names::kLoadFile, path.c_str(), names::kReplace, nullptr};
    mpv_node result{};
    const int error = mpv_command_ret(handle_.get(), args, &result);
    if (error < 0) {
        throw MediaDeviceError(mpv_error_string(error));
    }
    loadingEntry_ = entryIdOf(result);
    mpv_free_node_contents(&result);

    const bool settled =
        waitFor([this] { return ended_ || (loaded_ && restarted_); }, kLoadTimeout);
    if (!settled || ended_) {
        stopEngine();
        throw MediaDeviceError(
            !settled ? kLoadTimedOut
            : redirected_
                ? mpv_error_string(MPV_ERROR_UNKNOWN_FORMAT)
                : mpv_error_string(endError_ != 0 ? endError_ : MPV_ERROR_LOADING_FAILED));
    }
    length_ = milliseconds(std::max(0.0, doubleProperty(names::kDuration, 0)));
    endReached_ = false;
    held_ = 0;
    state_ = State::Stopped;
    tags_ = readTags();
    watchAudioOutput();
}

MediaTags MpvMediaDevice::readTags() {
    mpv_node metadata{};
    if (engineGone_ ||
        mpv_get_property(handle_.get(), names::kMetadata, MPV_FORMAT_NODE, &metadata) < 0) {
        return {};
    }
    std::vector<std::pair<std::string, std::string>> entries;
    if (metadata.format == MPV_FORMAT_NODE_MAP) {
        const mpv_node_list& map = *metadata.u.list;
        for (int i = 0; i < map.num; ++i) {
            if (map.values[i].format == MPV_FORMAT_STRING) {
                entries.emplace_back(map.keys[i], map.values[i].u.string);
            }
        }
    }
    mpv_free_node_contents(&metadata);
    return MediaTags::fromMetadata(entries);
}

std::int64_t MpvMediaDevice::entryIdOf(const mpv_node& result) {
    if (result.format != MPV_FORMAT_NODE_MAP) {
        return 0;
    }
    const mpv_node_list& map = *result.u.list;
    for (int i = 0; i < map.num; ++i) {
        if (std::strcmp(map.keys[i], names::kPlaylistEntryId) == 0 &&
            map.values[i].format == MPV_FORMAT_INT64) {
            return map.values[i].u.int64;
        }
    }
    return 0;
}

void MpvMediaDevice::stopEngine() {
    if (!ended_) {
        const char* stop[] = {names::kStop, nullptr};
        command(stop);
        waitFor([this] { return ended_; }, kStopTimeout);
    }
    const char* clear[] = {names::kPlaylistClear, nullptr};
    command(clear);
}

void MpvMediaDevice::Open() {
    Close();
    load();
    open_ = true;
}

bool MpvMediaDevice::atEnd() {
    return endReached_ || ended_ || flagProperty(names::kEofReached);
}

void MpvMediaDevice::watchAudioOutput() {
    if (engineGone_) {
        return;
    }
    char* current = mpv_get_property_string(handle_.get(), names::kCurrentAudioOutput);
    const std::string name = current != nullptr ? current : "";
    mpv_free(current);
    switch (audioOutput_.observe(name, state_ == State::Playing, Clock::now())) {
        case AudioOutputKeeper::Step::kKeep:
            mpv_set_property_string(handle_.get(), names::kAudioOutput,
                                    audioOutput_.output().c_str());
            break;
        case AudioOutputKeeper::Step::kReload: {
            // Opening the output may take the sound server a while: the monitor does not wait.
            const char* reload[] = {names::kAudioReload, nullptr};
            mpv_command_async(handle_.get(), 0, reload);
            break;
        }
        case AudioOutputKeeper::Step::kNothing:
            break;
    }
}

void MpvMediaDevice::seekTo(int ms) {
    restarted_ = false;
    // Written by hand: the engine reads "1.5" whatever the locale's decimal separator is.
    const std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
    const std::string target = std::to_string(ms / 1000) + "." + fraction;
    const char* args[] = {names::kSeek, target.c_str(), names::kAbsoluteExact, nullptr};
    if (command(args) >= 0) {
        waitFor([this] { return restarted_ || ended_; }, kSeekTimeout);
    }
}

void MpvMediaDevice::Play() {
    requireOpen();
    drainEvents();
    if (ended_) {
        // The engine has let the file go: open it again from the start.
        load();
    } else if (atEnd() || Position() >= Length()) {
        seekTo(0);
    }
    endReached_ = false;
    held_ = -1;
    setPaused(false);
    state_ = State::Playing;
}

void MpvMediaDevice::Pause() {
    requireOpen();
    switch (Mode()) {
        case kPlaying:
            held_ = Position();
            setPaused(true);
            state_ = State::Paused;
            break;
        case kPaused:
            held_ = -1;
            setPaused(false);
            state_ = State::Playing;
            break;
        default:
            break;
    }
}

void MpvMediaDevice::Stop() {
    requireOpen();
    if (Mode() == kPlaying) {
        held_ = Position();
    }
    setPaused(true);
    state_ = State::Stopped;
}

void MpvMediaDevice::SetPosition(int ms) {
    requireOpen();
    drainEvents();
    if (ended_) {
        load();
    }
    setPaused(true);
    state_ = State::Stopped;
    const int length = Length();
    endReached_ = ms >= length;
    held_ = std::clamp(ms, 0, length);
    if (!endReached_) {
        seekTo(held_);
    }
}

void MpvMediaDevice::Close() {
    drainEvents();
    if (!open_) {
        return;
    }
    stopEngine();
    open_ = false;
    state_ = State::Stopped;
    tags_ = {};
}

int MpvMediaDevice::Length() {
    requireOpen();
    drainEvents();
    const double duration = doubleProperty(names::kDuration, -1);
    return duration < 0 ? length_ : milliseconds(duration);
}

int MpvMediaDevice::Position() {
    drainEvents();
    if (!open_) {
        return 0;
    }
    const int length = Length();
    if (atEnd()) {
        return length;
    }
    if (state_ != State::Playing && held_ >= 0) {
        return held_;
    }
    return std::clamp(milliseconds(doubleProperty(names::kTimePos, 0)), 0, length);
}

int MpvMediaDevice::Mode() {
    drainEvents();
    if (!open_) {
        return kNotReady;
    }
    if (state_ == State::Playing && atEnd()) {
        state_ = State::Stopped;
        endReached_ = true;
        // A video's window would go on showing its last picture: the file goes, and Play or a
        // move opens it again.
        if (flagProperty(names::kVideoOutputConfigured)) {
            stopEngine();
        }
    }
    watchAudioOutput();
    switch (state_) {
        case State::Playing:
            return kPlaying;
        case State::Paused:
            return kPaused;
        case State::Stopped:
            break;
    }
    return kStopped;
}

void MpvMediaDevice::setVolumeGain(double linearGain) {
    volume_ = volumeOfGain(linearGain);
    if (engineGone_) {
        return;
    }
    mpv_set_property(handle_.get(), names::kVolume, MPV_FORMAT_DOUBLE, &volume_);
}

double MpvMediaDevice::volumeGain() {
    return gainOfVolume(doubleProperty(names::kVolume, std::max(0.0, volume_)));
}
