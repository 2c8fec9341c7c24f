#include "platform/qt_collation.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <numeric>

std::vector<std::size_t> QtCollation::sortedOrder(
    const std::vector<std::string_view>& texts) const {
    const QLocale locale = QLocale::system();
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The C locale's collation compares code points and ignores the case setting.
    const bool foldCase = locale.language() == QLocale::C;
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const std::string_view text : texts) {
        const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        keys.push_back(collator.sortKey(foldCase ? decoded.toCaseFolded() : decoded));
    }
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        return keys[a].compare(keys[b]) < 0;
    });
    return order;
}
