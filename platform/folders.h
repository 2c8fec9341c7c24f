#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The folders of the file system as adding files needs them: whether a name is a folder, and
// what a folder holds. Links are followed, as a file manager shows them.
class Folders {
public:
    enum class Kind { kFolder, kFile, kOther };
    struct Entry {
        std::string name;
        Kind kind;
    };
    // Tells folders apart however they are reached: a folder seen through a link has the same
    // identity as the folder itself.
    using Identity = std::pair<std::uint64_t, std::uint64_t>;

    virtual ~Folders() = default;
    // Whether path names a folder.
    virtual bool isFolder(const std::string& path) const = 0;
    // Appends the entries of the folder at path to entries, in no particular order, and returns
    // the folder's identity; nothing when it is no folder or cannot be read.
    virtual std::optional<Identity> list(const std::string& path,
                                         std::vector<Entry>& entries) const = 0;
};
