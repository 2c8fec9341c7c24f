#include "ui/embedded_pictures.h"

#include <algorithm>

namespace embedded_pictures {

QImage find(const QString& path) {
    const Entry* const end = kEmbeddedPictures + kEmbeddedPictureCount;
    const Entry* const entry = std::find_if(
        kEmbeddedPictures, end,
        [&path](const Entry& candidate) { return path == QLatin1String(candidate.path); });
    if (entry == end) {
        return {};
    }
    // Rows of 32-bit pixels need no padding, so a row is the width's pixels.
    return QImage(entry->pixels, entry->width, entry->height, entry->width * 4, entry->format);
}

}  // namespace embedded_pictures
