#pragma once

#include <sys/types.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

// Samples a process's open file descriptors from a thread of its own while it lives, every few
// milliseconds: what each one names, and which of them are internet sockets.
class DescriptorWatch {
public:
    explicit DescriptorWatch(pid_t pid);
    ~DescriptorWatch();
    DescriptorWatch(const DescriptorWatch&) = delete;
    DescriptorWatch& operator=(const DescriptorWatch&) = delete;

    // Everything a descriptor has named so far, such as "/dev/zero" or "socket:[1234]".
    std::set<std::string> named() const;
    // The internet sockets held so far, as protocol and local port, such as "udp:18090".
    std::set<std::string> internetSockets() const;

private:
    void sample();
    // Learns the kind of the socket inodes not known yet from the process's socket tables.
    void learnSockets(const std::set<std::string>& inodes);

    const std::string process_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::set<std::string> named_;
    std::set<std::string> sockets_;
    // "protocol:port" of an internet socket, "" of a local one.
    std::map<std::string, std::string> kindOfInode_;
    std::thread thread_;
};
