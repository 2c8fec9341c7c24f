#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "playback/audio_output_keeper.h"
#include "playback/engine_media_device.h"

struct mpv_event;
struct mpv_handle;
struct mpv_node;

// The media device over libmpv, set up as a local file player and nothing more. It owns the
// engine's handle. Create it after the QApplication, once LC_NUMERIC is "C".
//
// Volume: setVolumeGain() and volumeGain() are the seam for the player's output volume; the gain
// holds across files.
class MpvMediaDevice : public EngineMediaDevice {
public:
    // The engine's outputs; empty means the device's default. Tests and benchmarks pass "null".
    struct Outputs {
        std::string audio;
        std::string video;
    };

    MpvMediaDevice();
    explicit MpvMediaDevice(const Outputs& outputs);
    ~MpvMediaDevice() override;
    MpvMediaDevice(const MpvMediaDevice&) = delete;
    MpvMediaDevice& operator=(const MpvMediaDevice&) = delete;

    void SelectDeviceAutomatically() override {}
    void SetFileName(const std::string& fileName) override { fileName_ = fileName; }
    void SetSearchFolder(const std::string& folder) override { searchFolder_ = folder; }
    void Open() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void SetPosition(int ms) override;
    void Close() override;
    int Length() override;
    int Position() override;
    int Mode() override;
    MediaTags Tags() override { return tags_; }

    void setVolumeGain(double linearGain) override;
    double volumeGain() override;

private:
    enum class State { Stopped, Playing, Paused };
    struct HandleDeleter {
        void operator()(mpv_handle* handle) const;
    };
    using Clock = std::chrono::steady_clock;

    // Creates and starts the engine, with the volume last set.
    void createEngine();
    // Lets the engine go once it has quit, and takes it apart away from the caller; its window
    // goes with it.
    void letEngineGo();
    void requireOpen() const;
    // Handles every queued event; returns at once.
    void drainEvents();
    // Handles events until done() holds or the deadline passes; returns whether done() held.
    template <class Done>
    bool waitFor(Done&& done, Clock::duration timeout);
    void handleEvent(const mpv_event& event);
    // Runs an engine command; returns the engine's error code.
    int command(const char* const* args);
    // Loads FileName, paused at the start, and waits until it has loaded or failed.
    void load();
    static std::int64_t entryIdOf(const mpv_node& result);
    // Lets the file go and leaves nothing queued in the engine.
    void stopEngine();
    void setPaused(bool paused);
    // Seeks to ms (0 or more) and waits until the engine stands there.
    void seekTo(int ms);
    double doubleProperty(const char* name, double fallback);
    bool flagProperty(const char* name);
    // Whether the open file has played to its end.
    bool atEnd();
    // The tags of the file just loaded, from the engine's metadata.
    MediaTags readTags();
    // Keeps the audio output the engine chose, and opens it again when it was lost.
    void watchAudioOutput();

    Outputs outputs_;
    AudioOutputKeeper audioOutput_{outputs_.audio};
    std::unique_ptr<mpv_handle, HandleDeleter> handle_;
    // The engine has quit and its handle is let go, or it failed to start again: nothing is asked
    // of it, and the next load starts a new one.
    bool engineGone_ = false;
    double volume_ = -1;  // the engine's volume percentage last set, -1 before
    std::string fileName_;
    std::string searchFolder_;
    bool open_ = false;
    State state_ = State::Stopped;
    int length_ = 0;
    MediaTags tags_;
    // Set when the file is moved to its very end, or when the engine has let it go.
    bool endReached_ = false;
    // Where the device was stopped or paused, or -1 while it plays. The engine reports the
    // position of a paused file only roughly, while a stopped device stands where it was put.
    int held_ = -1;

    // What the event queue has told about the file being loaded or played.
    std::int64_t loadingEntry_ = 0;
    bool loaded_ = false;
    bool ended_ = false;
    int endError_ = 0;
    bool redirected_ = false;
    bool restarted_ = false;
};
