#include "tests/support/descriptor_watch.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The socket inode a descriptor's name gives, "" when it is not a socket.
std::string socketInode(const std::string& name) {
    const std::string prefix = "socket:[";
    return name.starts_with(prefix) && name.ends_with("]")
               ? name.substr(prefix.size(), name.size() - prefix.size() - 1)
               : std::string();
}

// The whitespace-separated fields of each line of a table in /proc, without its heading.
std::vector<std::vector<std::string>> rowsOf(const std::string& table) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string>& row = rows.emplace_back();
        for (std::string field; fields >> field;) {
            row.push_back(field);
        }
    }
    return rows;
}

}  // namespace

DescriptorWatch::DescriptorWatch(pid_t pid)
    : process_("/proc/" + std::to_string(pid)), thread_([this] {
          while (!stop_) {
              sample();
              std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
      }) {}

DescriptorWatch::~DescriptorWatch() {
    stop_ = true;
    thread_.join();
}

std::set<std::string> DescriptorWatch::named() const {
    std::lock_guard lock(mutex_);
    return named_;
}

std::set<std::string> DescriptorWatch::internetSockets() const {
    std::lock_guard lock(mutex_);
    return sockets_;
}

void DescriptorWatch::sample() {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator fd(process_ + "/fd", error), end; !error && fd != end;
         fd.increment(error)) {
        std::error_code gone;
        const fs::path target = fs::read_symlink(fd->path(), gone);
        if (!gone) {
            names.insert(target.string());
        }
    }
    std::set<std::string> unknown;
    for (const std::string& name : names) {
        const std::string inode = socketInode(name);
        if (!inode.empty() && !kindOfInode_.contains(inode)) {
            unknown.insert(inode);
        }
    }
    if (!unknown.empty()) {
        learnSockets(unknown);
    }
    std::lock_guard lock(mutex_);
    for (const std::string& name : names) {
        named_.insert(name);
        const auto kind = kindOfInode_.find(socketInode(name));
        if (kind != kindOfInode_.end() && !kind->second.empty()) {
            sockets_.insert(kind->second);
        }
    }
}

void DescriptorWatch::learnSockets(const std::set<std::string>& inodes) {
    // In the tcp and udp tables the second field is the local address as hex "address:port",
    // the tenth the inode; in the unix table the seventh is the inode.
    for (const char* protocol : {"tcp", "tcp6", "udp", "udp6"}) {
        for (const auto& row : rowsOf(process_ + "/net/" + protocol)) {
            if (row.size() > 9 && inodes.contains(row[9])) {
                const std::string& local = row[1];
                const int port = std::stoi(local.substr(local.find(':') + 1), nullptr, 16);
                const std::string name = protocol;
                kindOfInode_[row[9]] = name.substr(0, 3) + ":" + std::to_string(port);
            }
        }
    }
    for (const auto& row : rowsOf(process_ + "/net/unix")) {
        if (row.size() > 6 && inodes.contains(row[6])) {
            kindOfInode_[row[6]] = "";
        }
    }
}
