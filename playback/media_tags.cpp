#include "playback/media_tags.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace {

bool sameKey(std::string_view key, std::string_view name) {
    return std::equal(key.begin(), key.end(), name.begin(), name.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

int trackNumberOf(const std::string& text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) {
        ++begin;
    }
    int number = 0;
    const auto [stop, error] = std::from_chars(begin, end, number);
    return error == std::errc() && number > 0 ? number : 0;
}

}  // namespace

MediaTags MediaTags::fromMetadata(
    const std::vector<std::pair<std::string, std::string>>& metadata) {
    MediaTags tags;
    // The first of a key counts: a container's tags come before its streams'.
    const auto take = [](std::string& field, const std::string& value) {
        if (field.empty()) {
            field = value;
        }
    };
    for (const auto& [key, value] : metadata) {
        if (sameKey(key, "title")) {
            take(tags.title, value);
        } else if (sameKey(key, "artist")) {
            take(tags.artist, value);
        } else if (sameKey(key, "album")) {
            take(tags.album, value);
        } else if (sameKey(key, "genre")) {
            take(tags.genre, value);
        } else if ((sameKey(key, "track") || sameKey(key, "tracknumber")) &&
                   tags.trackNumber == 0) {
            tags.trackNumber = trackNumberOf(value);
        }
    }
    return tags;
}
