#include "playback/engine_library.h"

#include <dlfcn.h>

#include <utility>

namespace {

std::string lastLoaderError() {
    const char* reason = ::dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

}  // namespace

EngineLibrary::EngineLibrary(std::string fileName) : fileName_(std::move(fileName)) {}

void EngineLibrary::load() {
    tried_ = true;
    // Never closed: the engine's libraries start threads and register handlers for the whole
    // process. Symbols are bound at once, so that a missing one fails here rather than mid-play.
    void* library = ::dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        failure_ = lastLoaderError();
        return;
    }
    create_ = reinterpret_cast<CreateEngineMediaDevice*>(::dlsym(library, kEnginePluginEntry));
    if (create_ == nullptr) {
        failure_ = lastLoaderError();
    }
}

std::unique_ptr<EngineMediaDevice> EngineLibrary::createDevice() {
    if (!tried_) {
        load();
    }
    if (create_ == nullptr) {
        throw MediaDeviceError("The media engine could not be loaded: " + failure_);
    }
    return std::unique_ptr<EngineMediaDevice>(create_());
}
