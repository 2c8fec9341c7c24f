#include "platform/qt_text_measure.h"

#include <QList>
#include <QString>
#include <cmath>

QtTextMeasure::QtTextMeasure(const QFont& font) : metrics_(font) {
    asciiAdvances_.fill(kUnknown);
}

// Qt keeps glyph advances in 64ths of a pixel already; rounding only guards against a font
// engine that does not.
std::int64_t QtTextMeasure::unitsOf(double pixels) {
    return std::llround(pixels * kUnitsPerPixel);
}

std::int64_t QtTextMeasure::asciiAdvance(unsigned char character) const {
    std::int64_t& advance = asciiAdvances_[character];
    if (advance == kUnknown) {
        advance = unitsOf(metrics_.horizontalAdvance(QChar(character)));
    }
    return advance;
}

std::int64_t QtTextMeasure::characterAdvance(char32_t character) const {
    if (character < asciiAdvances_.size()) {
        return asciiAdvance(static_cast<unsigned char>(character));
    }
    const auto [found, inserted] = otherAdvances_.try_emplace(character, 0);
    if (inserted) {
        found->second = unitsOf(metrics_.horizontalAdvance(QString::fromUcs4(&character, 1)));
    }
    return found->second;
}

std::int64_t QtTextMeasure::advance(std::string_view text) const {
    std::int64_t total = 0;
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) {
        total += asciiAdvance(static_cast<unsigned char>(text[i]));
        ++i;
    }
    if (i < text.size()) {
        // Past the ASCII prefix: decode as the view does, invalid bytes becoming U+FFFD.
        const QString rest =
            QString::fromUtf8(text.data() + i, static_cast<qsizetype>(text.size() - i));
        for (const char32_t character : rest.toUcs4()) {
            total += characterAdvance(character);
        }
    }
    return total;
}
