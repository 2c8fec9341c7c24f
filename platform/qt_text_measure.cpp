#include "platform/qt_text_measure.h"

#include <QString>
#include <functional>

QtTextMeasure::QtTextMeasure(const QFont& font) : metrics_(font) {}

int QtTextMeasure::width(std::string_view text) const {
    const std::uint64_t key = std::hash<std::string_view>{}(text);
    const auto [found, inserted] = widths_.try_emplace(key, 0);
    if (inserted) {
        found->second = metrics_.horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return found->second;
}
