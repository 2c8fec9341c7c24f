// An engine library for the process tests whose engine gets stuck as a real one can, its core
// waiting on a peer that never answers: it opens any file (reading it, so that a test sees which)
// and "plays" it for a second, but never returns from Stop or Close while a file is open.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>

#include "playback/engine_plugin.h"

namespace {

constexpr std::chrono::milliseconds kLength{1000};

class StallingEngine : public EngineMediaDevice {
public:
    void SelectDeviceAutomatically() override {}
    void SetFileName(const std::string& fileName) override { fileName_ = fileName; }
    void SetSearchFolder(const std::string&) override {}
    void Open() override {
        std::ifstream(fileName_).get();
        open_ = true;
        playing_ = false;
    }
    void Play() override {
        started_ = Clock::now();
        playing_ = true;
    }
    void Pause() override {}
    void Stop() override { stallWhileOpen(); }
    void SetPosition(int) override { playing_ = false; }
    void Close() override { stallWhileOpen(); }
    int Length() override { return static_cast<int>(kLength.count()); }
    int Position() override {
        return playing_ ? static_cast<int>(std::min(played(), kLength).count()) : 0;
    }
    int Mode() override {
        if (!open_) {
            return kNotReady;
        }
        return playing_ && played() < kLength ? kPlaying : kStopped;
    }
    MediaTags Tags() override { return {}; }
    void setVolumeGain(double) override {}
    double volumeGain() override { return 1.0; }

private:
    using Clock = std::chrono::steady_clock;

    std::chrono::milliseconds played() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_);
    }

    void stallWhileOpen() const {
        if (!open_) {
            return;
        }
        std::mutex mutex;
        std::condition_variable never;
        std::unique_lock lock(mutex);
        never.wait(lock, [] { return false; });
    }

    std::string fileName_;
    bool open_ = false;
    bool playing_ = false;
    Clock::time_point started_;
};

}  // namespace

EngineMediaDevice* wavelark_create_media_device() {
    return new StallingEngine();
}
