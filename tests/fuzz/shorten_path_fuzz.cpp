// ShortenPath against the rule applied pass by pass, quirks included, on per-byte widths taken
// from the input; and its cost, in bytes measured, linear in the entry's length.
//   input: budget in pixels (1 byte), eight widths in 64ths of a pixel (1 byte each), the path
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_measure.h"
#include "playlist/shorten_path.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/pass_by_pass_shorten.h"

namespace {

constexpr std::size_t kWidths = 8;
constexpr std::size_t kHeader = 1 + kWidths;
// Pass by pass, each cut goes over the whole path: the reference is asked only where that is cheap.
constexpr std::size_t kReferenceBytes = 1 << 17;

// A byte's width is chosen by its low three bits, enough to set "/", "." and letters apart.
class FuzzedWidths : public TextMeasure {
public:
    explicit FuzzedWidths(const std::uint8_t* widths) {
        std::copy(widths, widths + kWidths, widths_.begin());
    }
    std::int64_t advance(std::string_view text) const override {
        measuredBytes += text.size();
        std::int64_t units = 0;
        for (const char c : text) {
            units += widths_[static_cast<unsigned char>(c) % kWidths];
        }
        return units;
    }
    mutable std::size_t measuredBytes = 0;

private:
    std::array<std::uint8_t, kWidths> widths_{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader) {
        return 0;
    }
    const int budget = data[0];
    const FuzzedWidths measure(data + 1);
    const std::string_view path(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
    const std::string shortened = ShortenPath(path, budget, measure);
    // The name, the folder part, and for each cut a few bytes of ellipsis and what it takes off.
    require(measure.measuredBytes <= 8 * path.size() + 16, "shortening measures too much");
    require(shortened.ends_with(path.substr(path.rfind('/') + 1)), "the name is not kept whole");
    const auto cuts = static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) + 2;
    if (cuts * path.size() <= kReferenceBytes) {
        require(shortened == passByPassShorten(path, budget, measure),
                "shortening differs from the rule applied pass by pass");
    }
    return 0;
}
