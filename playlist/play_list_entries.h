#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace list_format {
struct PlayListLines;
}

// The entries a play list's lines give, by the one rule of every way a play list comes in (Open
// Play List, a drop, the command line): comments and empty lines go, and a relative line is
// joined to the play list's own folder, so that a list saved anywhere, or opened from anywhere,
// still finds its files.
struct PlayListEntries {
    std::vector<std::string> entries;
    // The lines that cannot be entries: those the reader refused, and those that the play list's
    // folder in front made too long to be a path.
    std::size_t refusedLines = 0;
};

PlayListEntries playListEntriesOf(std::string_view playList,
                                  const list_format::PlayListLines& lines);

// A folder and a name in it as one path.
std::string joinedPath(std::string_view folder, std::string_view name);
