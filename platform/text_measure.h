#pragma once

#include <cstdint>
#include <string_view>

// Width of a text in one of the window's fonts. Texts are playlist bytes, shown as UTF-8.
class TextMeasure {
public:
    // Advances are counted in 64ths of a pixel, whole numbers, so that they add up exactly.
    static constexpr std::int64_t kUnitsPerPixel = 64;

    virtual ~TextMeasure() = default;

    // The advance of a text, in units. A text split after an ASCII byte has the sum of its parts'
    // advances: no character spans such a join.
    virtual std::int64_t advance(std::string_view text) const = 0;

    // The whole pixels a text takes.
    int width(std::string_view text) const { return pixels(advance(text)); }

    // An advance rounded up to whole pixels.
    static int pixels(std::int64_t units) {
        return static_cast<int>(units / kUnitsPerPixel + (units % kUnitsPerPixel > 0 ? 1 : 0));
    }
};
