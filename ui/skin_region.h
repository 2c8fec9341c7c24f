#pragma once

#include <string>
#include <string_view>
#include <vector>

// One rectangle of a window outline; right and bottom are exclusive.
struct SkinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const SkinRect&) const = default;
};

// The window's outline as it is stored with the skin: a little-endian byte count n, then n bytes
// of region data (a 32-byte header and the rectangles, ordered by top, then left). A count of 0
// stores no outline: the window then takes its shape from the skin picture.
class SkinRegion {
public:
    static constexpr int kHeaderSize = 32;
    static constexpr int kRectangleList = 1;
    // The largest coordinate a rectangle may have; none is below 0.
    static constexpr int kMaxCoordinate = 32767;

    // Reads stored outline data; raises a Failure when the data is cut short, is not a rectangle
    // list, or holds a rectangle that is reversed or has a coordinate outside 0..kMaxCoordinate.
    static SkinRegion parse(std::string_view bytes);
    // The stored form of an outline made of rects.
    static std::string encode(const std::vector<SkinRect>& rects);

    bool stored() const { return stored_; }
    const std::vector<SkinRect>& rects() const { return rects_; }

private:
    bool stored_ = false;
    std::vector<SkinRect> rects_;
};
