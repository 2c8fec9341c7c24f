#include "playback/local_media_path.h"

#include <filesystem>
#include <system_error>

std::string localMediaPath(const std::string& entry, const std::string& searchFolder) {
    namespace fs = std::filesystem;
    const fs::path path(entry);
    if (path.is_absolute()) {
        return entry;
    }
    std::error_code error;
    if (!searchFolder.empty()) {
        const fs::path inFolder = fs::absolute(fs::path(searchFolder) / path, error);
        if (!error && fs::exists(inFolder, error)) {
            return inFolder.string();
        }
    }
    const fs::path inWorkingDirectory = fs::absolute(path, error);
    // Without a working directory the entry still reaches the engine as an absolute path.
    return error ? (fs::path("/") / path).string() : inWorkingDirectory.string();
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string playListFolderOf(const std::string& playListPath) {
    return std::filesystem::path(playListPath).parent_path().string();
}
