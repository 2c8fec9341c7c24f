#pragma once

#include <string>
#include <vector>

// Which files of a folder are opened, by any process, as the kernel reports it.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& folder);
    ~OpenWatch();
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // The names opened since the watch began, in order, a name opened several times in a row once.
    std::vector<std::string> take();
    // Whether the folder itself has been opened, as listing it does.
    bool folderOpened();

private:
    int fd_;
    std::vector<std::string> opened_;
    bool folderOpened_ = false;
};
