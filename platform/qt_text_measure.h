#pragma once

#include <QFontMetricsF>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/text_measure.h"

// Text width in a Qt font, as the sum of its characters' advances. Shaping a whole text costs
// microseconds, and the playlist view measures every name of a list that may hold a hundred
// thousand entries on each rebuild; the advances of single characters are looked up once, when
// text is first measured, so that a player with nothing to measure loads no font for it. Qt's
// advances are whole 64ths of a pixel, which are summed as integers: the same sum, sooner.
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const QFont& font);
    std::int64_t advance(std::string_view text) const override;

private:
    std::int64_t characterAdvance(char32_t character) const;
    static std::int64_t unitsOf(double pixels);

    QFontMetricsF metrics_;
    std::array<std::int64_t, 128> asciiAdvances_{};
    mutable std::unordered_map<char32_t, std::int64_t> otherAdvances_;
};
