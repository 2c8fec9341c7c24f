#include "playback/engine_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace {

std::string lastLoaderError() {
    const char* reason = ::dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

// The folders the dynamic loader looks in for the program's own libraries, in its order: the
// library path of the environment, the program's RUNPATH with $ORIGIN filled in, the system's.
std::vector<std::string> programLibraryFolders() {
    void* program = ::dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo size{};
    if (program == nullptr || ::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) {
        return {};
    }
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *info = size;
    if (::dlinfo(program, RTLD_DI_SERINFO, info) != 0) {
        return {};
    }
    std::vector<std::string> folders;
    for (unsigned i = 0; i < info->dls_cnt; ++i) {
        folders.emplace_back(info->dls_serpath[i].dls_name);
    }
    return folders;
}

// Where fileName is to be loaded from. A bare name is looked for in the program's library folders
// here rather than by the loader: a sanitizer's interceptor calls the loader in the program's
// place, and the loader would look in the interceptor's folders instead. A name found nowhere is
// left to the loader, which looks in its cache of system libraries too and says why it failed.
std::string placeOf(const std::string& fileName) {
    if (fileName.find('/') != std::string::npos) {
        return fileName;
    }
    for (const std::string& folder : programLibraryFolders()) {
        const std::string candidate = folder + "/" + fileName;
        if (::access(candidate.c_str(), F_OK) == 0) {
            return candidate;
        }
    }
    return fileName;
}

}  // namespace

EngineLibrary::EngineLibrary(std::string fileName) : fileName_(std::move(fileName)) {}

void EngineLibrary::load() {
    tried_ = true;
    // Never closed: the engine's libraries start threads and register handlers for the whole
    // process. The engine library binds its own symbols as it loads (it is linked -z now), so
    // that a libmpv missing one fails here rather than mid-play; the two hundred libraries libmpv
    // pulls in bind their functions when first called, as in any program that uses them, which
    // takes a sixth off the load.
    void* library = ::dlopen(placeOf(fileName_).c_str(), RTLD_LAZY | RTLD_LOCAL);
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
    CreateEngineMediaDevice* create = nullptr;
    {
        const std::lock_guard lock(mutex_);
        if (!tried_) {
            load();
        }
        if (create_ == nullptr) {
            throw MediaDeviceError("The media engine could not be loaded: " + failure_);
        }
        create = create_;
    }
    // Started outside the lock: an engine stuck as it starts holds up no later one.
    return std::unique_ptr<EngineMediaDevice>(create());
}
