#pragma once

#include "platform/folders.h"

// The folders on disk. An entry that cannot be looked at, such as a broken link, is neither a
// folder nor a file.
class DiskFolders : public Folders {
public:
    bool isFolder(const std::string& path) const override;
    std::optional<Identity> list(const std::string& path,
                                 std::vector<Entry>& entries) const override;
};
