#include "platform/disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/failure.h"

namespace {

// The whole file, or "Cannot open file %s" with the name as the caller gave it.
std::string contentOf(const std::string& path, const std::string& shownName) {
    const auto fail = [&] { return Failure("Cannot open file " + shownName); };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw fail();
    }
    struct stat status {};
    std::string text;
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (ok) {
        text.reserve(static_cast<std::size_t>(status.st_size));
    }
    char chunk[1 << 16];
    while (ok) {
        const ssize_t got = ::read(fd, chunk, sizeof(chunk));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        ok = got >= 0;
        if (got <= 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!ok) {
        throw fail();
    }
    return text;
}

void replace(const std::string& path, const StateFiles::Content& content) {
    AtomicFile file(path);
    content(file);
    file.commit();
}

}  // namespace

bool DiskFiles::exists(const std::string& name) const {
    struct stat status {};
    return ::stat(directory_.fileNamed(name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string DiskFiles::read(const std::string& name) const {
    return contentOf(directory_.fileNamed(name), name);
}

void DiskFiles::write(const std::string& name, const Content& content) {
    directory_.create();
    replace(directory_.fileNamed(name), content);
}

std::string DiskFiles::readUserFile(const std::string& path) const {
    return contentOf(path, path);
}

void DiskFiles::writeUserFile(const std::string& path, const Content& content) {
    replace(path, content);
}
