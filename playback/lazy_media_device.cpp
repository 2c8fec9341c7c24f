#include "playback/lazy_media_device.h"

#include <utility>

namespace {

// The engine's full volume, which it starts with.
constexpr double kFullGain = 1.0;

}  // namespace

LazyMediaDevice::LazyMediaDevice(EngineFactory makeEngine, const EngineBounds& bounds)
    : makeEngine_(std::move(makeEngine)), bounds_(bounds) {}

LazyMediaDevice::~LazyMediaDevice() = default;

void LazyMediaDevice::prepare() {
    if (!engine_ && !engineAhead_) {
        engineAhead_ = std::make_unique<EngineThread>(makeEngine_, bounds_);
    }
}

template <class Call>
auto LazyMediaDevice::call(const char* name, EngineBounds::Bound bound, Call call) {
    if (!engine_) {
        throw MediaDeviceError(MediaDevice::kNotOpenText);
    }
    try {
        return engine_->run(name, bound, std::move(call));
    } catch (const MediaDeviceError&) {
        if (engine_->lost()) {
            engine_.reset();
        }
        throw;
    }
}

double LazyMediaDevice::gainKept() const {
    return volumeGain_ >= 0 ? volumeGain_ : kFullGain;
}

void LazyMediaDevice::SelectDeviceAutomatically() {
    automatic_ = true;
}

void LazyMediaDevice::SetFileName(const std::string& fileName) {
    fileName_ = fileName;
}

void LazyMediaDevice::SetSearchFolder(const std::string& folder) {
    searchFolder_ = folder;
}

void LazyMediaDevice::Open() {
    const bool fresh = !engine_;
    if (fresh) {
        prepare();
        engine_ = std::move(engineAhead_);
    }
    // The file open is let go in a call of its own, so that an engine stuck there is given up
    // within the stop's bound rather than the load's.
    call("Close", bounds_.stop, [](EngineMediaDevice& engine) { engine.Close(); });
    const double gain = fresh ? volumeGain_ : -1;
    call("Open", bounds_.load,
         [automatic = automatic_, fileName = fileName_, folder = searchFolder_,
          gain](EngineMediaDevice& engine) {
             if (automatic) {
                 engine.SelectDeviceAutomatically();
             }
             engine.SetFileName(fileName);
             engine.SetSearchFolder(folder);
             if (gain >= 0) {
                 engine.setVolumeGain(gain);
             }
             engine.Open();
         });
}

void LazyMediaDevice::Play() {
    call("Play", bounds_.load, [](EngineMediaDevice& engine) { engine.Play(); });
}

void LazyMediaDevice::Pause() {
    call("Pause", bounds_.stop, [](EngineMediaDevice& engine) { engine.Pause(); });
}

void LazyMediaDevice::Stop() {
    call("Stop", bounds_.stop, [](EngineMediaDevice& engine) { engine.Stop(); });
}

void LazyMediaDevice::SetPosition(int ms) {
    call("SetPosition", bounds_.load, [ms](EngineMediaDevice& engine) { engine.SetPosition(ms); });
}

void LazyMediaDevice::Close() {
    if (engine_) {
        call("Close", bounds_.stop, [](EngineMediaDevice& engine) { engine.Close(); });
    }
}

int LazyMediaDevice::Length() {
    return call("Length", bounds_.read, [](EngineMediaDevice& engine) { return engine.Length(); });
}

int LazyMediaDevice::Position() {
    try {
        return engine_ ? call("Position", bounds_.read,
                              [](EngineMediaDevice& engine) { return engine.Position(); })
                       : 0;
    } catch (const EngineNotAnswering&) {
        return 0;
    }
}

int LazyMediaDevice::Mode() {
    try {
        return engine_ ? call("Mode", bounds_.read,
                              [](EngineMediaDevice& engine) { return engine.Mode(); })
                       : kNotReady;
    } catch (const EngineNotAnswering&) {
        // The file went with its engine: the track is over, and the next one opens in a fresh
        // engine, as the end-of-track watcher moves on.
        return kStopped;
    }
}

MediaTags LazyMediaDevice::Tags() {
    try {
        return engine_ ? call("Tags", bounds_.read,
                              [](EngineMediaDevice& engine) { return engine.Tags(); })
                       : MediaTags{};
    } catch (const EngineNotAnswering&) {
        return {};
    }
}

void LazyMediaDevice::setVolumeGain(double linearGain) {
    volumeGain_ = linearGain;
    try {
        if (engine_) {
            call("setVolumeGain", bounds_.read,
                 [linearGain](EngineMediaDevice& engine) { engine.setVolumeGain(linearGain); });
        }
    } catch (const EngineNotAnswering&) {
        // The next engine starts with the gain kept.
    }
}

double LazyMediaDevice::volumeGain() {
    try {
        return engine_ ? call("volumeGain", bounds_.read,
                              [](EngineMediaDevice& engine) { return engine.volumeGain(); })
                       : gainKept();
    } catch (const EngineNotAnswering&) {
        return gainKept();
    }
}
