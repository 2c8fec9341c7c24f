#include "platform/disk_folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

Folders::Kind kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return Folders::Kind::kFolder;
    }
    return S_ISREG(mode) ? Folders::Kind::kFile : Folders::Kind::kOther;
}

// The entry's kind from the listing where it tells, so that a folder of many files costs no
// look at each; a link is looked at to see what it leads to.
Folders::Kind kindOf(int folderFd, const dirent& entry) {
    switch (entry.d_type) {
        case DT_DIR:
            return Folders::Kind::kFolder;
        case DT_REG:
            return Folders::Kind::kFile;
        case DT_LNK:
        case DT_UNKNOWN: {
            struct stat status {};
            if (::fstatat(folderFd, entry.d_name, &status, 0) != 0) {
                return Folders::Kind::kOther;
            }
            return kindOf(status.st_mode);
        }
        default:
            return Folders::Kind::kOther;
    }
}

}  // namespace

bool DiskFolders::isFolder(const std::string& path) const {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<Folders::Identity> DiskFolders::list(const std::string& path,
                                                   std::vector<Entry>& entries) const {
    // The identity is taken from the folder as opened, so that it is the folder whose entries
    // are read even if another takes its name meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    const std::unique_ptr<DIR, DirectoryCloser> directory(::fdopendir(fd));
    if (!directory) {
        ::close(fd);
        return std::nullopt;
    }
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        entries.push_back({std::string(name), kindOf(fd, *entry)});
    }
    return Identity{status.st_dev, status.st_ino};
}
