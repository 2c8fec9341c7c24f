#pragma once

#include <memory>
#include <string>

#include "playback/engine_bounds.h"
#include "playback/engine_media_device.h"
#include "playback/engine_thread.h"

// The player's media device, standing in for the engine's until a file is first opened: only then
// is the engine loaded and started, so that the window never waits for it. Until then it answers as
// a device with no file open, and it keeps the file name, the search folder, the volume and the
// automatic choice of device to hand them on. When the engine cannot be made, that Open fails with
// the reason, and the next Open tries again. The engine may also be made ahead, away from the
// caller, when a file is likely to be opened soon.
//
// The engine runs on a thread of its own, and no call waits for it longer than its bound: an
// engine that overruns one is given up, and the device answers as one with no file open until the
// next Open makes a fresh engine. The call that overran fails, but for Mode, Position, Tags and
// the volume, which never fail: a Mode that overran answers stopped, since the file went with its
// engine, so that the end-of-track watcher moves on to the next line.
class LazyMediaDevice : public EngineMediaDevice {
public:
    using EngineFactory = EngineThread::Factory;

    explicit LazyMediaDevice(EngineFactory makeEngine, const EngineBounds& bounds = {});
    // Destroys the engine, within the destroy bound.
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
    MediaTags Tags() override;

    void setVolumeGain(double linearGain) override;
    double volumeGain() override;

private:
    // Runs call on the engine Open took, within bound; an engine lost on the way is let go.
    // Throws "No MCI device open" while Open has taken none, as the engine does before a file is
    // open.
    template <class Call>
    auto call(const char* name, EngineBounds::Bound bound, Call call);
    // The gain last set, or the engine's full volume before.
    double gainKept() const;

    EngineFactory makeEngine_;
    EngineBounds bounds_;
    // The engine made ahead, until Open takes it.
    std::unique_ptr<EngineThread> engineAhead_;
    std::unique_ptr<EngineThread> engine_;
    bool automatic_ = false;
    std::string fileName_;
    std::string searchFolder_;
    // The gain last set, -1 before: the engine then keeps its own.
    double volumeGain_ = -1;
};
