#include "platform/qt_text_measure.h"

#include <QList>
#include <QString>
#include <cmath>

namespace {

constexpr double kSixtyFourths = 64.0;

}  // namespace

QtTextMeasure::QtTextMeasure(const QFont& font) : metrics_(font) {}

std::int64_t QtTextMeasure::advanceOf(const QString& character) const {
    return std::llround(metrics_.horizontalAdvance(character) * kSixtyFourths);
}

const std::array<std::int64_t, 128>& QtTextMeasure::asciiAdvances() const {
    if (!asciiMeasured_) {
        for (char32_t character = 0; character < asciiAdvances_.size(); ++character) {
            asciiAdvances_[character] = advanceOf(QString(QChar(character)));
        }
        asciiMeasured_ = true;
    }
    return asciiAdvances_;
}

std::int64_t QtTextMeasure::advance(char32_t character) const {
    if (character < asciiAdvances_.size()) {
        return asciiAdvances()[character];
    }
    const auto [found, inserted] = otherAdvances_.try_emplace(character, 0);
    if (inserted) {
        found->second = advanceOf(QString::fromUcs4(&character, 1));
    }
    return found->second;
}

int QtTextMeasure::width(std::string_view text) const {
    const std::array<std::int64_t, 128>& ascii = asciiAdvances();
    std::int64_t total = 0;
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) {
        total += ascii[static_cast<unsigned char>(text[i])];
        ++i;
    }
    if (i < text.size()) {
        // Past the ASCII prefix: decode as the view does, invalid bytes becoming U+FFFD.
        const QString rest =
            QString::fromUtf8(text.data() + i, static_cast<qsizetype>(text.size() - i));
        for (const char32_t character : rest.toUcs4()) {
            total += advance(character);
        }
    }
    return static_cast<int>(std::ceil(static_cast<double>(total) / kSixtyFourths));
}
