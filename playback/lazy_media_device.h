#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "playback/engine_media_device.h"

// The player's media device, standing in for the engine's until a file is first opened: only then
// is the engine loaded and started, so that the window never waits for it. Until then it answers as
// a device with no file open, and it keeps the file name, the search folder, the volume and the
// automatic choice of device to hand them on. When the engine cannot be made, that Open fails with
// the reason, and the next Open tries again. The engine may also be made ahead, away from the
// caller, when a file is likely to be opened soon.
class LazyMediaDevice : public EngineMediaDevice {
public:
    using EngineFactory = std::function<std::unique_ptr<EngineMediaDevice>()>;

    explicit LazyMediaDevice(EngineFactory makeEngine);
    // Waits for an engine still being made ahead.
    ~LazyMediaDevice() override;

    // Starts making the engine on a thread of its own, unless it is made or being made; the next
    // Open waits for it and fails as it would have, when it could not be made.
    void prepare();

    void SelectDeviceAutomatically() override;
    void SetFileName(const std::string& fileName) override;
    void SetSearchFolder(const std::string& folder) override;
    void Open() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void SetPosition(int ms) override;
    void Close() override;
    int Length() override;
    int Position() override;
    int Mode() override;

    void setVolumeGain(double linearGain) override;
    double volumeGain() override;

private:
    // The engine's device; throws "No MCI device open" before the engine is made, as the engine
    // does before a file is open.
    EngineMediaDevice& engine() const;

    EngineFactory makeEngine_;
    std::unique_ptr<EngineMediaDevice> engine_;
    std::future<std::unique_ptr<EngineMediaDevice>> engineAhead_;
    bool automatic_ = false;
    std::string fileName_;
    std::string searchFolder_;
    // The gain last set, -1 before: the engine then keeps its own.
    double volumeGain_ = -1;
};
