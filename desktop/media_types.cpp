#include "desktop/media_types.h"

#include <array>

namespace media_types {

namespace {

constexpr std::array<std::string_view, 23> kMimeTypes = {
    "audio/x-wav",    "audio/wav",          "audio/mpeg",       "audio/basic",  "video/x-msvideo",
    "video/mpeg",     "video/x-ms-wmv",     "audio/flac",       "audio/x-flac", "audio/ogg",
    "video/ogg",      "audio/x-vorbis+ogg", "audio/x-opus+ogg", "audio/mp4",    "audio/aac",
    "audio/x-ms-wma", "audio/x-matroska",   "video/x-matroska", "video/mp4",    "video/x-m4v",
    "video/webm",     "video/quicktime",    "audio/x-mpegurl",
};

}  // namespace

std::span<const std::string_view> mimeTypes() {
    return kMimeTypes;
}

}  // namespace media_types
