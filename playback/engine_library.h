#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "playback/engine_plugin.h"

// The engine library, loaded the first time a device is made from it. The player links no part of
// the engine, so its window shows without waiting for the engine's many libraries.
class EngineLibrary {
public:
    // fileName is looked for as the dynamic loader looks for a library: in the folders the program
    // names for it, then the system's.
    explicit EngineLibrary(std::string fileName = kEnginePluginFile);

    // Makes a media device of the engine. Throws MediaDeviceError "The media engine could not be
    // loaded: <reason>" when the library or a library it needs cannot be loaded; the library is
    // tried once, and every later call fails with the same reason. Safe to call from several
    // threads: each engine is made on a thread of its own.
    std::unique_ptr<EngineMediaDevice> createDevice();

private:
    void load();

    std::string fileName_;
    // Guards the loading and what it leaves.
    std::mutex mutex_;
    bool tried_ = false;
    CreateEngineMediaDevice* create_ = nullptr;
    std::string failure_;
};
