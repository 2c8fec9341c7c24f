#pragma once

#include <QFontMetrics>
#include <cstdint>
#include <unordered_map>

#include "platform/text_measure.h"

// Text width in a Qt font. Widths are remembered by a hash of the text: the playlist view is
// rebuilt after every edit, and measuring a hundred thousand names again each time is too slow.
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const QFont& font);
    int width(std::string_view text) const override;

private:
    QFontMetrics metrics_;
    mutable std::unordered_map<std::uint64_t, int> widths_;
};
