#include "desktop/fire_widget.h"

#include <QPainter>
#include <QRgb>
#include <algorithm>
#include <cstdint>

namespace {

// Black at no heat, red at a third, yellow at two thirds, white at full heat.
QList<QRgb> firePalette() {
    QList<QRgb> palette;
    palette.reserve(256);
    const auto ramp = [](int heat, int start) { return std::clamp((heat - start) * 3, 0, 255); };
    for (int heat = 0; heat < 256; ++heat) {
        palette.append(qRgb(ramp(heat, 0), ramp(heat, 85), ramp(heat, 170)));
    }
    return palette;
}

// The picture with its pure black pixels made transparent.
QImage withBlackTransparent(const QImage& picture) {
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace_if(
            line, line + image.width(), [](QRgb pixel) { return qRgb(0, 0, 0) == pixel; }, QRgb{0});
    }
    return image;
}

// Heat lost on a step up, at most: the flames reach about two thirds of the height.
constexpr quint32 kMaxCooling = 3;
// Width of the stretches of the seed row that share one heat.
constexpr int kSeedStretch = 6;
// Rows the heat climbs in one frame.
constexpr int kStepsPerFrame = 2;

}  // namespace

FireWidget::FireWidget(const ScaledPicture& picture, QWidget* parent)
    : QWidget(parent),
      heat_(kWidth, kHeight, QImage::Format_Indexed8),
      picture_(picture.preparedWith(withBlackTransparent)),
      random_(QRandomGenerator::global()->generate()) {
    resize(kWidth, kHeight);
    heat_.setColorTable(firePalette());
    heat_.fill(0);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        burn();
        update();
    });
    timer_.start(kFrameMs);
}

QPoint FireWidget::picturePosition() const {
    return {kWidth / 2 - picture_.size().width() / 2, kHeight / 2 - picture_.size().height() / 2};
}

void FireWidget::burn() {
    for (int step = 0; step < kStepsPerFrame; ++step) {
        rise();
    }
}

void FireWidget::rise() {
    // Hot and cooler stretches along the seed row make the flames' tongues.
    std::uint8_t* seedRow = heat_.scanLine(kHeight - 1);
    for (int x = 0; x < kWidth; x += kSeedStretch) {
        const auto heat =
            static_cast<std::uint8_t>(random_.bounded(2) != 0 ? 255 : random_.bounded(128));
        std::fill(seedRow + x, seedRow + std::min(x + kSeedStretch, kWidth), heat);
    }
    // Each pixel takes the mean of the three below it and the one two rows down, less a random
    // cooling: the heat rises a row, spreads a little sideways and fades.
    for (int y = 0; y < kHeight - 1; ++y) {
        std::uint8_t* row = heat_.scanLine(y);
        const std::uint8_t* below = heat_.scanLine(y + 1);
        const std::uint8_t* twoBelow = heat_.scanLine(std::min(y + 2, kHeight - 1));
        for (int x = 0; x < kWidth; ++x) {
            const int left = below[std::max(x - 1, 0)];
            const int right = below[std::min(x + 1, kWidth - 1)];
            const int mean = (left + below[x] + right + twoBelow[x]) / 4;
            const int cooling = static_cast<int>(random_.bounded(kMaxCooling + 1));
            row[x] = static_cast<std::uint8_t>(std::max(mean - cooling, 0));
        }
    }
}

void FireWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Scaled to a denser screen, the heat is never smoothed: each pixel of it stays one square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), heat_);
    picture_.draw(painter, picturePosition());
}
