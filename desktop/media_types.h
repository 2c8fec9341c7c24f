#pragma once

#include <span>
#include <string_view>

// The MIME types of the files the player opens, the one list that the desktop entry and the
// desktop's media controls offer.
namespace media_types {

std::span<const std::string_view> mimeTypes();

}  // namespace media_types
