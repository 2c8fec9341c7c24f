#pragma once

#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/state_files.h"
#include "playlist/drop_target.h"
#include "playlist/file_dialogs.h"

// Services whose platform side is still being built: each does nothing, or fails as an absent
// device would.
class PendingStateFiles : public StateFiles {
public:
    bool exists(const std::string&) const override { return false; }
    std::string read(const std::string& name) const override { throw Failure("No " + name); }
    void write(const std::string&, const Content&) override {}
    std::string readUserFile(const std::string& path) const override {
        throw Failure("Cannot open file " + path);
    }
    void writeUserFile(const std::string& path, const Content&) override {
        throw Failure("Cannot create file " + path);
    }
};

class PendingFileDialogs : public FileDialogs {
public:
    std::vector<std::string> run(FileDialog&) override { return {}; }
};

class PendingDropTarget : public DropTarget {
public:
    void registerTarget() override {}
    void unregisterTarget() override {}
};
