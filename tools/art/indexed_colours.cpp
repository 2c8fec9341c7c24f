#include "tools/art/indexed_colours.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace {

// Colours are counted in bins of 5 bits per channel; each bin stands for the mean of its pixels.
int binOf(QRgb colour) {
    return ((qRed(colour) >> 3) << 10) | ((qGreen(colour) >> 3) << 5) | (qBlue(colour) >> 3);
}

struct Bin {
    long long red = 0;
    long long green = 0;
    long long blue = 0;
    long long count = 0;
    QRgb mean() const {
        return qRgb(static_cast<int>(red / count), static_cast<int>(green / count),
                    static_cast<int>(blue / count));
    }
};

int distance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

}  // namespace

QImage toIndexed(const QImage& picture, const QList<QRgb>& reserved, int size) {
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const auto colourAt = [&source](int x, int y) {
        const QRgb colour = source.pixel(x, y);
        return qAlpha(colour) < 128 ? QRgb{0} : (colour | 0xFF000000u);
    };
    std::map<int, Bin> bins;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = colourAt(x, y);
            if (reserved.contains(colour)) {
                continue;
            }
            Bin& bin = bins[binOf(colour)];
            bin.red += qRed(colour);
            bin.green += qGreen(colour);
            bin.blue += qBlue(colour);
            ++bin.count;
        }
    }
    std::vector<Bin> byUse;
    for (const auto& [key, bin] : bins) {
        byUse.push_back(bin);
    }
    std::sort(byUse.begin(), byUse.end(),
              [](const Bin& a, const Bin& b) { return a.count > b.count; });

    QList<QRgb> table = reserved;
    for (const Bin& bin : byUse) {
        if (table.size() == size) {
            break;
        }
        table.push_back(bin.mean());
    }
    QImage indexed(source.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    std::map<QRgb, int> nearest;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = colourAt(x, y);
            auto found = nearest.find(colour);
            if (found == nearest.end()) {
                int best = static_cast<int>(reserved.indexOf(colour));
                int bestDistance = std::numeric_limits<int>::max();
                const auto firstFree = best >= 0 ? table.size() : reserved.size();
                for (auto i = firstFree; i < table.size(); ++i) {
                    const int d = distance(colour, table[i]);
                    if (d < bestDistance) {
                        best = static_cast<int>(i);
                        bestDistance = d;
                    }
                }
                found = nearest.emplace(colour, std::max(best, 0)).first;
            }
            indexed.setPixel(x, y, static_cast<uint>(found->second));
        }
    }
    return indexed;
}
