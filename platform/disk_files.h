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
    void read(const std::string& name, const Pieces& take) const override;
    void write(const std::string& name, const Content& content) override;
    // The kept file is named <name>.unreadable-<local date>-<time>, such as
    // List.wl.unreadable-20240131-235959, with -2, -3 and so on after it when that name is taken.
    std::string moveAside(const std::string& name) override;
    void readUserFile(const std::string& path, const Pieces& take) const override;
    void writeUserFile(const std::string& path, const Content& content) override;

    // Removes what saves of a player that was killed left in the state directory. Only while
    // this player holds the single-instance lock, so that no other one is writing there.
    void removeLeftovers() const;

private:
    StateDirectory directory_;
};
