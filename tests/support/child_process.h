#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A program the test starts and ends itself; it also ends when the test process dies.
class ChildProcess {
public:
    // Starts program (an absolute path) with arguments; keepFd stays open in the child.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 int keepFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

private:
    pid_t pid_ = -1;
};
