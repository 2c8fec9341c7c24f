#include "ui/skin_region.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/failure.h"

namespace {

constexpr std::size_t kRectSize = 16;

// Reads little-endian 32-bit fields from the stored bytes, failing instead of reading past them.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

    std::int32_t next() {
        if (bytes_.size() - offset_ < 4) {
            throw Failure("Skin outline data is cut short");
        }
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) | static_cast<unsigned char>(bytes_[offset_ + i]);
        }
        offset_ += 4;
        return static_cast<std::int32_t>(value);
    }
    SkinRect nextRect() {
        SkinRect rect;
        rect.left = next();
        rect.top = next();
        rect.right = next();
        rect.bottom = next();
        return rect;
    }
    std::size_t remaining() const { return bytes_.size() - offset_; }

private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
};

// Whether the window's region code can take the rectangle: its sizes are computed in int.
bool withinRange(const SkinRect& rect) {
    return 0 <= rect.left && rect.left <= rect.right && rect.right <= SkinRegion::kMaxCoordinate &&
           0 <= rect.top && rect.top <= rect.bottom && rect.bottom <= SkinRegion::kMaxCoordinate;
}

void put(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
}

void put(std::string& out, const SkinRect& rect) {
    put(out, rect.left);
    put(out, rect.top);
    put(out, rect.right);
    put(out, rect.bottom);
}

}  // namespace

SkinRegion SkinRegion::parse(std::string_view bytes) {
    FieldReader reader(bytes);
    const std::int32_t byteCount = reader.next();
    SkinRegion region;
    if (byteCount == 0) {
        return region;
    }
    if (byteCount < kHeaderSize || static_cast<std::size_t>(byteCount) > reader.remaining()) {
        throw Failure("Skin outline data is cut short");
    }
    const std::int32_t headerSize = reader.next();
    const std::int32_t type = reader.next();
    const std::int32_t count = reader.next();
    const std::int32_t listSize = reader.next();
    reader.nextRect();  // the bounding rectangle follows from the rectangles themselves
    if (headerSize != kHeaderSize || type != kRectangleList || count < 0 ||
        static_cast<std::size_t>(count) > (INT32_MAX - kHeaderSize) / kRectSize ||
        listSize != count * static_cast<std::int32_t>(kRectSize) ||
        byteCount != kHeaderSize + listSize) {
        throw Failure("Skin outline data is not a list of rectangles");
    }
    region.stored_ = true;
    region.rects_.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const SkinRect rect = reader.nextRect();
        if (!withinRange(rect)) {
            throw Failure("Skin outline data holds a rectangle out of range");
        }
        region.rects_.push_back(rect);
    }
    return region;
}

std::string SkinRegion::encode(const std::vector<SkinRect>& rects) {
    SkinRect bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const SkinRect& rect : rects) {
        bounds.left = std::min(bounds.left, rect.left);
        bounds.top = std::min(bounds.top, rect.top);
        bounds.right = std::max(bounds.right, rect.right);
        bounds.bottom = std::max(bounds.bottom, rect.bottom);
    }
    if (rects.empty()) {
        bounds = {};
    }
    const auto listSize = static_cast<std::int32_t>(rects.size() * kRectSize);
    std::string out;
    put(out, kHeaderSize + listSize);
    put(out, kHeaderSize);
    put(out, kRectangleList);
    put(out, static_cast<std::int32_t>(rects.size()));
    put(out, listSize);
    put(out, bounds);
    for (const SkinRect& rect : rects) {
        put(out, rect);
    }
    return out;
}
