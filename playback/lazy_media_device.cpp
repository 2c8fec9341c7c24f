#include "playback/lazy_media_device.h"

#include <utility>

namespace {

// The engine's full volume, which it starts with.
constexpr double kFullGain = 1.0;

}  // namespace

LazyMediaDevice::LazyMediaDevice(EngineFactory makeEngine) : makeEngine_(std::move(makeEngine)) {}

LazyMediaDevice::~LazyMediaDevice() = default;

void LazyMediaDevice::prepare() {
    if (!engine_ && !engineAhead_.valid()) {
        engineAhead_ = std::async(std::launch::async, makeEngine_);
    }
}

EngineMediaDevice& LazyMediaDevice::engine() const {
    if (!engine_) {
        throw MediaDeviceError(MediaDevice::kNotOpenText);
    }
    return *engine_;
}

void LazyMediaDevice::SelectDeviceAutomatically() {
    automatic_ = true;
    if (engine_) {
        engine_->SelectDeviceAutomatically();
    }
}

void LazyMediaDevice::SetFileName(const std::string& fileName) {
    fileName_ = fileName;
    if (engine_) {
        engine_->SetFileName(fileName);
    }
}

void LazyMediaDevice::SetSearchFolder(const std::string& folder) {
    searchFolder_ = folder;
    if (engine_) {
        engine_->SetSearchFolder(folder);
    }
}

void LazyMediaDevice::Open() {
    if (!engine_) {
        std::unique_ptr<EngineMediaDevice> made =
            engineAhead_.valid() ? engineAhead_.get() : makeEngine_();
        if (automatic_) {
            made->SelectDeviceAutomatically();
        }
        made->SetFileName(fileName_);
        made->SetSearchFolder(searchFolder_);
        if (volumeGain_ >= 0) {
            made->setVolumeGain(volumeGain_);
        }
        engine_ = std::move(made);
    }
    engine_->Open();
}

void LazyMediaDevice::Play() {
    engine().Play();
}

void LazyMediaDevice::Pause() {
    engine().Pause();
}

void LazyMediaDevice::Stop() {
    engine().Stop();
}

void LazyMediaDevice::SetPosition(int ms) {
    engine().SetPosition(ms);
}

void LazyMediaDevice::Close() {
    if (engine_) {
        engine_->Close();
    }
}

int LazyMediaDevice::Length() {
    return engine().Length();
}

int LazyMediaDevice::Position() {
    return engine_ ? engine_->Position() : 0;
}

int LazyMediaDevice::Mode() {
    return engine_ ? engine_->Mode() : kNotReady;
}

void LazyMediaDevice::setVolumeGain(double linearGain) {
    volumeGain_ = linearGain;
    if (engine_) {
        engine_->setVolumeGain(linearGain);
    }
}

double LazyMediaDevice::volumeGain() {
    if (engine_) {
        return engine_->volumeGain();
    }
    return volumeGain_ >= 0 ? volumeGain_ : kFullGain;
}
