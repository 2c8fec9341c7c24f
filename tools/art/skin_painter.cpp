#include "tools/art/skin_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tools/art/metal_parts.h"
#include "tools/art/palette.h"
#include "tools/art/skin_outline.h"
#include "ui/skin_mask.h"

namespace {

constexpr int kWidth = 415;
constexpr int kHeight = 348;
constexpr int kBevel = 3;

// Whether a pixel of the picture drawn at a scale lies within the outline.
class Inside {
public:
    Inside(const QRegion& region, int scale) : scale_(scale), cells_(kWidth * kHeight, false) {
        for (const QRect& rect : region) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    if (x < kWidth) {
                        cells_[y * kWidth + x] = true;
                    }
                }
            }
        }
    }
    bool operator()(int x, int y) const {
        return x >= 0 && y >= 0 && x < kWidth * scale_ && y < kHeight * scale_ &&
               cells_[(y / scale_) * kWidth + x / scale_];
    }

private:
    int scale_;
    std::vector<bool> cells_;
};

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

int clampByte(double value) {
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

// Brushed metal: a light-to-dark fall from top to bottom, a soft diagonal sheen and a fine
// horizontal grain; then the edges are bevelled from the outline itself. Worked out for each pixel
// of the picture at its scale: the grain is as fine as the pixels, the bevel and the dark edge
// are as deep at every scale.
void paintMetal(QImage& image, const Inside& inside, int scale) {
    const int width = kWidth * scale;
    const int height = kHeight * scale;
    const int bevel = kBevel * scale;
    std::mt19937 random(20);
    std::normal_distribution<double> grain(0.0, 2.2);
    std::vector<double> rowGrain(height);
    for (double& row : rowGrain) {
        row = grain(random);
    }
    const auto onEdge = [&inside, scale](int x, int y) {
        for (int d = 1; d <= scale; ++d) {
            if (!inside(x - d, y) || !inside(x + d, y) || !inside(x, y - d) || !inside(x, y + d)) {
                return true;
            }
        }
        return false;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!inside(x, y)) {
                continue;
            }
            const QColor base =
                mix(palette::kMetalLight, palette::kMetalDark, std::pow(y / double(height), 1.3));
            const double band = (x - 0.9 * y - 60.0 * scale) / (110.0 * scale);
            double light = 16.0 * std::exp(-band * band) + rowGrain[y] + 0.8 * grain(random);
            for (int d = 1; d <= bevel; ++d) {
                const double weight = (bevel + 1 - d) / double(bevel * scale);
                if (!inside(x, y - d) || !inside(x - d, y)) {
                    light += 34.0 * weight;
                }
                if (!inside(x, y + d) || !inside(x + d, y)) {
                    light -= 46.0 * weight;
                }
            }
            QColor colour(clampByte(base.red() + light), clampByte(base.green() + light),
                          clampByte(base.blue() + light * 0.9));
            if (onEdge(x, y)) {
                colour = mix(colour, palette::kEdgeDark, 0.7);
            }
            image.setPixelColor(x, y, colour);
        }
    }
}

QPainterPath rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The display: one dark glass well holding the title strip across the top and the playlist.
void paintDisplay(QPainter& painter) {
    const QPainterPath strip = rounded(QRectF(12.5, 16.5, 384.0, 14.0), 3.0);
    const QPainterPath list = rounded(QRectF(28.5, 16.5, 320.0, 260.0), 5.0);
    const QPainterPath display = strip.united(list).simplified();
    metal_parts::drawWell(painter, display);
    // A violet glow along the inside of the glass.
    painter.save();
    painter.setClipPath(display, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x8A, 0x6C, 0xE0, 70), 3.0));
    painter.drawPath(display);
    painter.restore();
}

// The control deck below the display: a slightly darker plate set into the body.
void paintDeck(QPainter& painter) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0x14, 0x40, 22));
    painter.drawRect(QRectF(0.0, 305.0, 349.0, 43.0));
    painter.setBrush(QColor(palette::kEdgeDark.red(), palette::kEdgeDark.green(),
                            palette::kEdgeDark.blue(), 130));
    painter.drawRect(QRectF(0.0, 304.0, 349.0, 1.0));
    painter.drawRect(QRectF(348.0, 304.0, 1.0, 44.0));
    painter.setBrush(QColor(255, 255, 255, 140));
    painter.drawRect(QRectF(0.0, 305.0, 348.0, 1.0));
    painter.drawRect(QRectF(349.0, 305.0, 1.0, 43.0));
    painter.restore();
}

void paintTab(QPainter& painter) {
    metal_parts::engrave(painter, QPointF(220.0, 12.5), QStringLiteral("W A V E L A R K"),
                         metal_parts::skinFont(8, true));
    // A groove the three small buttons sit in.
    painter.setPen(QPen(QColor(palette::kEdgeDark.red(), palette::kEdgeDark.green(),
                               palette::kEdgeDark.blue(), 120),
                        1.0));
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawRoundedRect(QRectF(315.5, 4.5, 80.0, 11.0), 3.0, 3.0);
}

void paintRightColumn(QPainter& painter) {
    metal_parts::drawWell(painter, rounded(QRectF(350.5, 76.5, 46.0, 19.0), 3.0));
    metal_parts::engrave(painter, QPointF(357.0, 71.0), QStringLiteral("TIME"),
                         metal_parts::skinFont(8, true));
    metal_parts::drawScrew(painter, QPointF(373.0, 44.0), 30.0);
    for (int i = 0; i < 6; ++i) {
        metal_parts::drawSlot(painter, QRectF(356.5, 110.5 + 7.0 * i, 34.0, 3.0));
    }
    // The recess of the Menu button and the channel of the volume slider.
    metal_parts::drawWell(painter, rounded(QRectF(348.5, 166.5, 44.0, 28.0), 3.0));
    metal_parts::drawWell(painter, rounded(QRectF(396.5, 165.5, 15.0, 174.0), 3.0));
    // A wedge of ticks beside the volume slider, growing toward the loud end at the top.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        const double y = 326.0 - 9.0 * i;
        const double length = 2.0 + 0.55 * i;
        painter.setBrush(QColor(255, 255, 255, 150));
        painter.drawRect(QRectF(393.0 - length, y + 1.0, length, 1.0));
        painter.setBrush(palette::kEdgeDark);
        painter.drawRect(QRectF(393.0 - length, y, length, 1.0));
    }
    metal_parts::engrave(painter, QPointF(357.0, 214.0), QStringLiteral("VOL"),
                         metal_parts::skinFont(8, true));
}

void paintLowerDeck(QPainter& painter) {
    metal_parts::drawWell(painter, rounded(QRectF(29.5, 281.5, 319.0, 19.0), 4.0));
    metal_parts::drawWell(painter, rounded(QRectF(26.5, 308.5, 141.0, 33.0), 6.0));
    metal_parts::engrave(painter, QPointF(196.0, 332.0), QStringLiteral("Wavelark"),
                         metal_parts::skinFont(22, true, true));
    metal_parts::engrave(painter, QPointF(302.0, 332.0), QStringLiteral("2.0"),
                         metal_parts::skinFont(11, true));
    metal_parts::drawScrew(painter, QPointF(334.0, 318.0), 70.0);
    metal_parts::drawScrew(painter, QPointF(182.0, 318.0), 120.0);
}

void paintLeftColumn(QPainter& painter) {
    metal_parts::drawScrew(painter, QPointF(19.5, 44.0), 45.0);
    metal_parts::drawScrew(painter, QPointF(19.5, 232.0), 100.0);
    for (int i = 0; i < 7; ++i) {
        metal_parts::drawSlot(painter, QRectF(5.5, 265.5 + 7.0 * i, 15.0, 3.0));
    }
}

}  // namespace

QImage paintSkin(int scale) {
    const QRegion outline = regionOf(skinOutline());
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
    image.fill(palette::kTransparent);
    paintMetal(image, Inside(outline, scale), scale);

    // The parts are drawn in the picture's 1x coordinates, at the scale.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setClipRegion(outline);
    paintDisplay(painter);
    paintDeck(painter);
    paintTab(painter);
    paintRightColumn(painter);
    paintLowerDeck(painter);
    paintLeftColumn(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB888);
}
