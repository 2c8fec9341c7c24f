#pragma once

#include <string>

// The folder of the player's own files: $XDG_STATE_HOME/wavelark, or ~/.local/state/wavelark when
// that is unset or not absolute.
class StateDirectory {
public:
    // From the environment of the running program.
    StateDirectory();
    explicit StateDirectory(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    std::string fileNamed(const std::string& name) const { return path_ + "/" + name; }
    // Creates the folder, and any missing folder above it, with mode 0700; raises a Failure when
    // it cannot.
    void create() const;

private:
    std::string path_;
};
