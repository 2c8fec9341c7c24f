#pragma once

#include <string>

// Starts another program, without a shell and detached from the player.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual bool exists(const std::string& path) const = 0;
    virtual void start(const std::string& path) = 0;
};
