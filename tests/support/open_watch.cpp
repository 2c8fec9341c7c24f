#include "tests/support/open_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

OpenWatch::OpenWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
}

OpenWatch::~OpenWatch() {
    ::close(fd_);
}

std::vector<std::string> OpenWatch::take() {
    alignas(inotify_event) char buffer[4096];
    ssize_t length = 0;
    while ((length = ::read(fd_, buffer, sizeof(buffer))) > 0) {
        for (char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // The kernel pads the name with NULs.
            const std::string name = event->len > 0 ? std::string(event->name) : std::string();
            if (name.empty()) {
                folderOpened_ = true;
            } else if (opened_.empty() || opened_.back() != name) {
                opened_.push_back(name);
            }
            at += sizeof(inotify_event) + event->len;
        }
    }
    return opened_;
}

bool OpenWatch::folderOpened() {
    take();
    return folderOpened_;
}
