// The window outline: whatever the parser takes is within the range the mask computes in, encodes
// back to the same rectangles, and makes a mask.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/failure.h"
#include "tests/fuzz/fuzz_check.h"
#include "ui/skin_mask.h"
#include "ui/skin_region.h"

namespace {

std::optional<SkinRegion> parsed(std::string_view bytes) {
    try {
        return SkinRegion::parse(bytes);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

bool withinRange(int low, int high) {
    return 0 <= low && low <= high && high <= SkinRegion::kMaxCoordinate;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto region = parsed(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!region) {
        return 0;
    }
    for (const SkinRect& rect : region->rects()) {
        require(withinRange(rect.left, rect.right) && withinRange(rect.top, rect.bottom),
                "a rectangle out of range is taken");
    }
    const auto again = parsed(SkinRegion::encode(region->rects()));
    require(again && again->rects() == region->rects(), "an encoded outline reads back otherwise");
    regionOf(region->rects());
    return 0;
}
