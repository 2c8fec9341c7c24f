#pragma once

#include <QFontMetricsF>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/text_measure.h"

// Text width in a Qt font, as the sum of its characters' advances. Shaping a whole text costs
// microseconds, and the playlist view measures every name of a list that may hold a hundred
// thousand entries on each rebuild; the advance of each character is looked up once, when a text
// first holds it, so that a player with nothing to measure loads no font for it, and characters
// the font lacks (the control characters) send Qt looking for a fallback font only when a name
// holds one. Qt's advances are whole 64ths of a pixel, which are summed as integers: the same
// sum, sooner.
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const QFont& font);
    std::int64_t advance(std::string_view text) const override;

private:
    std::int64_t asciiAdvance(unsigned char character) const;
    std::int64_t characterAdvance(char32_t character) const;
    static std::int64_t unitsOf(double pixels);

    // An ASCII character's advance not yet looked up.
    static constexpr std::int64_t kUnknown = -1;

    QFontMetricsF metrics_;
    mutable std::array<std::int64_t, 128> asciiAdvances_;
    mutable std::unordered_map<char32_t, std::int64_t> otherAdvances_;
};
