#include "platform/disk_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/atomic_file.h"
#include "platform/failure.h"

namespace {

constexpr std::size_t kPieceSize = 1 << 16;
constexpr int kAsideAttempts = 100;

// Closes a descriptor however the reading ends.
struct OpenFile {
    int fd;
    ~OpenFile() { ::close(fd); }
};

// Hands the content of the regular file at path to take, piece by piece; raises "Cannot open
// file %s" with the name as the caller gave it. A FIFO would block the player for ever and
// opening a device may act on it, so neither is opened; and should one take the file's place
// between the look and the open, the open does not wait and the second look refuses it.
void readPieces(const std::string& path, const std::string& shownName,
                const StateFiles::Pieces& take) {
    const auto fail = [&] { return Failure("Cannot open file " + shownName); };
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        throw fail();
    }
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        throw fail();
    }
    char piece[kPieceSize];
    for (;;) {
        const ssize_t got = ::read(file.fd, piece, sizeof(piece));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw fail();
        }
        if (got == 0 || !take(std::string_view(piece, static_cast<std::size_t>(got)))) {
            return;
        }
    }
}

void replace(const std::string& path, const StateFiles::Content& content) {
    AtomicFile file(path);
    content(file);
    file.commit();
}

std::string localTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "";
    if (::localtime_r(&now, &local) != nullptr) {
        std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    }
    return stamp;
}

// Renames from to to unless something is there already: then errno is EEXIST. A file system
// that cannot rename so gets a new link and loses the old one instead.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    return ::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0;
}

}  // namespace

bool DiskFiles::exists(const std::string& name) const {
    struct stat status {};
    return ::stat(directory_.fileNamed(name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

void DiskFiles::read(const std::string& name, const Pieces& take) const {
    readPieces(directory_.fileNamed(name), name, take);
}

void DiskFiles::write(const std::string& name, const Content& content) {
    directory_.create();
    replace(directory_.fileNamed(name), content);
}

std::string DiskFiles::moveAside(const std::string& name) {
    const std::string path = directory_.fileNamed(name);
    const std::string stem = path + ".unreadable-" + localTimeStamp();
    for (int attempt = 1; attempt <= kAsideAttempts; ++attempt) {
        const std::string aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        if (renameWithoutReplacing(path, aside)) {
            return aside;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    throw Failure("Cannot rename file " + name);
}

void DiskFiles::readUserFile(const std::string& path, const Pieces& take) const {
    readPieces(path, path, take);
}

void DiskFiles::writeUserFile(const std::string& path, const Content& content) {
    replace(path, content);
}

void DiskFiles::removeLeftovers() const {
    AtomicFile::removeLeftovers(directory_.path());
}
