#pragma once

#include <string>

#include "platform/state_directory.h"
#include "platform/state_files.h"

// The player's files on disk: its own in the state directory, which is made when first written,
// and the user's play lists wherever they are.
class DiskFiles : public StateFiles {
public:
    explicit DiskFiles(StateDirectory directory) : directory_(std::move(directory)) {}

    bool exists(const std::string& name) const override;
    std::string read(const std::string& name) const override;
    void write(const std::string& name, const Content& content) override;
    std::string readUserFile(const std::string& path) const override;
    void writeUserFile(const std::string& path, const Content& content) override;

private:
    StateDirectory directory_;
};
