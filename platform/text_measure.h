#pragma once

#include <string_view>

// Pixel width of a text in one of the window's fonts. Texts are playlist bytes, shown as UTF-8.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int width(std::string_view text) const = 0;
};
