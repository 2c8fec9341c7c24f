#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/failure.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 16;
constexpr int kNameAttempts = 100;
// A temporary file is named .wavelark-<process id>-<attempt>.tmp.
constexpr std::string_view kTemporaryPrefix = ".wavelark-";
constexpr std::string_view kTemporarySuffix = ".tmp";

long systemWrite(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A link to the file is kept as a link: the file it names is the one replaced.
std::string targetOf(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const std::filesystem::path target = std::filesystem::canonical(path, error);
        if (!error) {
            return target.string();
        }
    }
    return path;
}

bool isNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

bool isTemporaryName(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
        return false;
    }
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    const std::size_t dash = name.find('-');
    return dash != std::string_view::npos && isNumber(name.substr(0, dash)) &&
           isNumber(name.substr(dash + 1));
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path, WriteCall writeCall)
    : path_(path),
      target_(targetOf(path)),
      writeCall_(writeCall ? std::move(writeCall) : WriteCall(systemWrite)) {
    failUnlessReplaceable();
    // The temporary name does not grow with the file's own, so that any name that fits fits.
    const std::string stem =
        folderOf(target_) + "/" + std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        temporary_ = stem + std::to_string(attempt) + std::string(kTemporarySuffix);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        temporary_.clear();
        fail();
    }
    // A replaced file keeps its permissions.
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd_, old.st_mode & 07777);
    }
    buffer_.reserve(kBufferSize);
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

void AtomicFile::fail() const {
    throw Failure("Cannot create file " + path_);
}

// A rename over anything but a regular file would destroy what is not ours: a device, a FIFO, a
// folder. Nothing there yet is fine; so is a link that names nothing, which the rename replaces.
void AtomicFile::failUnlessReplaceable() const {
    struct stat status {};
    if (::stat(target_.c_str(), &status) == 0 ? !S_ISREG(status.st_mode) : errno != ENOENT) {
        fail();
    }
}

void AtomicFile::write(std::string_view bytes) {
    if (buffer_.size() + bytes.size() > kBufferSize) {
        flushBuffer();
    }
    if (bytes.size() >= kBufferSize) {
        writeOut(bytes);
    } else {
        buffer_.append(bytes);
    }
}

void AtomicFile::writeOut(std::string_view bytes) {
    while (!bytes.empty()) {
        const long written = writeCall_(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            fail();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void AtomicFile::flushBuffer() {
    writeOut(buffer_);
    buffer_.clear();
}

void AtomicFile::commit() {
    flushBuffer();
    if (::fsync(fd_) != 0) {
        fail();
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        fail();
    }
    // Looked at again at the last moment: the target may have changed while the content was made.
    failUnlessReplaceable();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail();
    }
    temporary_.clear();
    syncFolder(folderOf(target_));
}

void AtomicFile::removeLeftovers(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    DIR* entries = ::fdopendir(fd);
    if (entries == nullptr) {
        ::close(fd);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(entries)) {
        struct stat status {};
        // Not followed: a link under such a name is not ours, nor is what it names.
        if (isTemporaryName(entry->d_name) &&
            ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            leftovers.emplace_back(entry->d_name);
        }
    }
    for (const std::string& name : leftovers) {
        ::unlinkat(fd, name.c_str(), 0);
    }
    ::closedir(entries);
}
