#pragma once

#include <string>
#include <utility>
#include <vector>

// What a media file's own tags say of it: "" or 0 where they say nothing.
struct MediaTags {
    std::string title{};
    std::string artist{};
    std::string album{};
    std::string genre{};
    int trackNumber = 0;

    bool operator==(const MediaTags&) const = default;

    // The tags among a file's metadata, whatever the case of its keys. The track number is the
    // leading number of "track" or "tracknumber" ("5/12" is track 5); one that is no number, or
    // no int, is none.
    static MediaTags fromMetadata(const std::vector<std::pair<std::string, std::string>>& metadata);
};
