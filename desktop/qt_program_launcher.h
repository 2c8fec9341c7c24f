#pragma once

#include <string>

#include "desktop/program_launcher.h"

// Starts programs by their absolute path, with no arguments and no shell, detached from the player.
class QtProgramLauncher : public ProgramLauncher {
public:
    bool exists(const std::string& path) const override;
    void start(const std::string& path) override;
};
